#pragma once
// What each demo incident sounds like beyond what its records give: the aircraft's type,
// and the alerts that its alarms (red messages of window 3) set off.

#include <string_view>
#include <vector>

#include "alerts.h"
#include "engines.h"

namespace demo {

struct AlertCue {
  const char* alarm;  // the message of window 3 that shows it (UTF-8, its dot included)
  Alert alert;
  double seconds;
};

struct Soundtrack {
  const char* incident;  // the incident's name
  Aircraft aircraft;
  std::vector<AlertCue> alerts;
};

// The soundtrack of the incident of that name; nothing for an unknown one.
const Soundtrack* soundtrackOf(std::string_view incident);

}  // namespace demo
