#pragma once
// The three dial faces of the common library, drawn so that a scale mark lies under every
// end point of the dial's needle table.

#include "platform/pcx/codec.h"

namespace demo {

inline constexpr int kMarkColour = 15;
// The altimeter face carries the drum digit images 0-9 below the dial: digit d at columns
// 7d to 7d + 6 of rows 99 to 105, where page 1 has them at (400 + 7d, 299).
inline constexpr int kDrumDigitRow = 99;
inline constexpr int kDrumDigitSize = 7;
inline constexpr int kAltimeterFaceHeight = kDrumDigitRow + kDrumDigitSize;

pcx::Image variometerFace();
pcx::Image airspeedFace();
pcx::Image altimeterFace();

}  // namespace demo
