#pragma once
// The standard atmosphere, between an aerodrome's elevation and the pressure there (its
// QFE), as an altimeter relates them.

#include <cmath>

namespace tevkit::recorder {

inline constexpr double kSeaLevelHpa = 1013.25;
inline constexpr double kHpaPerMmHg = 1.333224;

inline double pressureAtHpa(double metres) { return kSeaLevelHpa * std::pow(1 - metres / 44330.8, 5.25588); }
inline double heightAtHpa(double hpa) { return 44330.8 * (1 - std::pow(hpa / kSeaLevelHpa, 0.190263)); }

}  // namespace tevkit::recorder
