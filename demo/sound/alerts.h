#pragma once
// The cockpit's aural alerts.

#include <vector>

namespace demo {

enum class Alert {
  FireBell,       // an electric bell, ringing until the crew silence it
  WarningHorn,    // a buzzing horn, sounding in bursts
  Chime,          // a two-tone chime, once
  AltitudeAlert,  // beeps of the radio altimeter's set height
};

// The alert for `seconds` (the chime takes its own time), peaks at 1.
std::vector<float> alertSound(Alert alert, double seconds);

}  // namespace demo
