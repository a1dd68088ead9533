#pragma once
// The pictures that records and text pages show, and a question's picture.

#include <string>
#include <vector>

#include "aircraft.h"
#include "platform/pcx/codec.h"

namespace demo {

// The wind of the take-off: where it blows from, in degrees, and its speed in m/s.
pcx::Image windPicture(int direction, int speed);
// A panel of warning lamps with the lit one's text.
pcx::Image warningPanel(const std::string& lit);
// The oil pressure gauge of an engine whose pressure has fallen.
pcx::Image oilGauge();

struct AircraftFacts {
  Aircraft aircraft;
  std::string type;                // code page 866, as the pages name it
  std::string length;              // written on the length's dimension line
  std::vector<std::string> lines;  // written under the drawing
};
// A text page's picture: the aircraft in side view, its length and main data.
pcx::Image aircraftPage(const AircraftFacts& facts);
// A question's picture: a Tu-154B from ahead, standing on its gear.
pcx::Image landingGearPicture();

}  // namespace demo
