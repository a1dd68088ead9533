/*
 * Rasterises round and straight-edged shapes onto a canvas pixel by pixel. The round ones share
 * fillAround, which scans a box about the centre and lets a test on display distances choose the
 * pixels, so their vertical offsets are stretched by kPixelAspect. Polygons and thick lines work
 * in plain picture pixels, without that correction.
 */
#include "shapes.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace demo {
namespace {

constexpr double kPi = 3.14159265358979;

int pixel(double v) { return static_cast<int>(std::lround(v)); }

// Every pixel whose centre lies inside the display-round shape around (cx, cy).
template <typename Inside>
void fillAround(tevkit::Canvas& canvas, double cx, double cy, double reach, int colour, Inside inside) {
  // Rows are taller than columns, so fewer cover the same reach: a reach of 10 takes ceil(7.3) + 1
  // = 9 rows each way but 11 columns. The extra one makes up for rounding the centre.
  const int height = static_cast<int>(std::ceil(reach / kPixelAspect)) + 1,
            width = static_cast<int>(std::ceil(reach)) + 1;
  for (int y = pixel(cy) - height; y <= pixel(cy) + height; ++y)
    for (int x = pixel(cx) - width; x <= pixel(cx) + width; ++x)
      if (inside(x - cx, (y - cy) * kPixelAspect)) canvas.point(x, y, colour);
}

}  // namespace

Spot polar(double cx, double cy, double degrees, double radius) {
  const double a = degrees * kPi / 180;
  // Dividing by the aspect turns horizontal pixels into rows; the minus is there because y grows
  // downwards.
  return {cx + radius * std::sin(a), cy - radius * std::cos(a) / kPixelAspect};
}

void plot(tevkit::Canvas& canvas, Spot p, int colour) { canvas.point(pixel(p.x), pixel(p.y), colour); }

void roundDisc(tevkit::Canvas& canvas, double cx, double cy, double radius, int colour) {
  fillAround(canvas, cx, cy, radius, colour,
             [&](double dx, double dy) { return dx * dx + dy * dy <= radius * radius; });
}

void roundRing(tevkit::Canvas& canvas, double cx, double cy, double inner, double outer, int colour) {
  fillAround(canvas, cx, cy, outer, colour, [&](double dx, double dy) {
    const double r = dx * dx + dy * dy;
    // The inner edge is left out, so a disc of radius `inner` about the same centre shares no
    // pixel with the ring.
    return r <= outer * outer && r > inner * inner;
  });
}

void oval(tevkit::Canvas& canvas, double cx, double cy, double rx, double ry, int colour) {
  fillAround(canvas, cx, cy, std::max(rx, ry), colour,
             [&](double dx, double dy) { return (dx * dx) / (rx * rx) + (dy * dy) / (ry * ry) <= 1; });
}

void polygon(tevkit::Canvas& canvas, std::span<const Spot> corners, int colour) {
  if (corners.size() < 3) return;
  double top = corners[0].y, bottom = corners[0].y;
  for (const Spot& c : corners) top = std::min(top, c.y), bottom = std::max(bottom, c.y);
  std::vector<double> crossings;
  for (int y = static_cast<int>(std::floor(top)); y <= static_cast<int>(std::ceil(bottom)); ++y) {
    crossings.clear();
    for (std::size_t i = 0; i < corners.size(); ++i) {
      const Spot a = corners[i], b = corners[(i + 1) % corners.size()];
      // An edge counts when just one of its ends lies below the row. A corner where the outline
      // passes through is then counted once and a level edge not at all, which keeps the crossings
      // paired and the divisor non-zero.
      if ((a.y <= y) != (b.y <= y)) crossings.push_back(a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y));
    }
    std::sort(crossings.begin(), crossings.end());
    for (std::size_t i = 0; i + 1 < crossings.size(); i += 2)
      for (int x = static_cast<int>(std::ceil(crossings[i])); x <= static_cast<int>(std::floor(crossings[i + 1])); ++x)
        canvas.point(x, y, colour);
  }
}

void thickLine(tevkit::Canvas& canvas, Spot a, Spot b, double width, int colour) {
  const double dx = b.x - a.x, dy = b.y - a.y, length = std::hypot(dx, dy);
  // Without a length there is no direction to divide by.
  if (length == 0) return plot(canvas, a, colour);
  const double nx = -dy / length * width / 2, ny = dx / length * width / 2;
  const Spot corners[] = {{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}};
  polygon(canvas, corners, colour);
  // A narrow strip can miss pixel centres, so the middle line is drawn too and leaves no gaps.
  canvas.line(pixel(a.x), pixel(a.y), pixel(b.x), pixel(b.y), colour);
}

}  // namespace demo
