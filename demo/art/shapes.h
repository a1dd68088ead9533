#pragma once
// Drawing for a screen whose pixels are 1.37 times as tall as wide (640 x 350 shown at 4:3):
// lengths are given in horizontal pixels, so a circle drawn here looks round on the display.

#include <span>

#include "common/canvas.h"

namespace demo {

inline constexpr double kPixelAspect = 1.37;

struct Spot {
  double x, y;  // picture pixels
};

// The point at `radius` (horizontal pixels) from (cx, cy), `degrees` clockwise from straight up.
Spot polar(double cx, double cy, double degrees, double radius);
void plot(tevkit::Canvas& canvas, Spot p, int colour);

// Shapes that look round on the display; radii in horizontal pixels.
void roundDisc(tevkit::Canvas& canvas, double cx, double cy, double radius, int colour);
void roundRing(tevkit::Canvas& canvas, double cx, double cy, double inner, double outer, int colour);
// An ellipse of half-axes rx, ry as seen on the display.
void oval(tevkit::Canvas& canvas, double cx, double cy, double rx, double ry, int colour);

// A filled polygon with corners in picture pixels: the pixels whose centres lie inside (even-odd).
void polygon(tevkit::Canvas& canvas, std::span<const Spot> corners, int colour);
// A line `width` pixels wide.
void thickLine(tevkit::Canvas& canvas, Spot a, Spot b, double width, int colour);

}  // namespace demo
