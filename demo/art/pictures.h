#pragma once
// The demo's pictures, drawn by program: title screens, the track pane backgrounds of each
// incident, the pictures that records and text pages show, a question's picture.

#include <string>

#include "platform/pcx/codec.h"

namespace demo {

pcx::Image titlePicture();
pcx::Image revealedTitlePicture();

// Where an incident happened, as its plan view shows it (pane pixels).
struct Site {
  std::string name;        // code page 866
  int runwayX1, runwayX2, runwayY;  // a runway from x1 to x2; none when x1 == x2
  int padX, padY;          // a landing site marked with a circle; none when 0
};

pcx::Image planView(const Site& site, int width, int height);
// Altitude lines every `step` metres up to `maxAltitude`, with the ground at the bottom.
pcx::Image profileView(int width, int height, int maxAltitude, int step);

pcx::Image windPicture(int direction, int speed);
// A panel of warning lamps with the lit one's text.
pcx::Image warningPanel(const std::string& lit);
pcx::Image oilGauge();
// A text page's picture: the aircraft seen from above, with its type written beside it.
pcx::Image aircraftScheme(const std::string& type, bool helicopter);
pcx::Image landingGearPicture();

}  // namespace demo
