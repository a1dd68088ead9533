#pragma once
// The demo's pictures, drawn by program: title screens, the track pane backgrounds of each
// incident, the pictures that records and text pages show, a question's picture.

#include <string>

#include "platform/pcx/codec.h"

namespace demo {

pcx::Image titlePicture();
pcx::Image revealedTitlePicture();

pcx::Image windPicture(int direction, int speed);
// A panel of warning lamps with the lit one's text.
pcx::Image warningPanel(const std::string& lit);
pcx::Image oilGauge();
// A text page's picture: the aircraft seen from above, with its type written beside it.
pcx::Image aircraftScheme(const std::string& type, bool helicopter);
pcx::Image landingGearPicture();

}  // namespace demo
