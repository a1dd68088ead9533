#pragma once
// Small digit shapes for the dial faces: 3 x 5 scale labels and the 5 x 7 drum digits.

#include "common/canvas.h"

namespace demo {

// Draws a number in 3 x 5 digits, one pixel apart, centred on (cx, cy).
void drawSmallNumber(tevkit::Canvas& canvas, int cx, int cy, int value, int colour);
// Draws digit d in the 5 x 7 drum shape with its top-left corner at (x, y).
void drawDrumDigit(tevkit::Canvas& canvas, int x, int y, int d, int colour);

}  // namespace demo
