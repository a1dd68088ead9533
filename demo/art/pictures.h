#pragma once
// The pictures that records and text pages show, and a question's picture.

#include <string>
#include <vector>

#include "aircraft.h"
#include "platform/pcx/codec.h"

namespace demo {


pcx::Image windPicture(int direction, int speed);
// A panel of warning lamps with the lit one's text.
pcx::Image warningPanel(const std::string& lit);
pcx::Image oilGauge();
struct AircraftFacts {
  Aircraft aircraft;
  std::string type;                // code page 866, as the pages name it
  std::string length;              // written on the length's dimension line
  std::vector<std::string> lines;  // written under the drawing
};
// A text page's picture: the aircraft in side view, its length and main data.
pcx::Image aircraftPage(const AircraftFacts& facts);
pcx::Image landingGearPicture();

}  // namespace demo
