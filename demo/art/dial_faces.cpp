#include "dial_faces.h"

#include <cmath>
#include <string>

#include "common/canvas.h"
#include "digits.h"
#include "platform/text/cp866.h"
#include "replay/needle_tables.h"
#include "shapes.h"

namespace demo {
namespace {

using tevkit::Canvas;

constexpr int kFaceWidth = 120, kFaceHeight = 95;
constexpr int kPanel = 8, kFace = 0, kBezel = 7, kBezelLight = 15, kBezelShade = 0, kNumeral = 15, kUnits = 14;
constexpr double kFaceRadius = 56.5, kBezelRadius = 59.5;

constexpr double kPi = 3.14159265358979;

// The pivot and the end points of a dial's table on its face picture, which page 1 holds at
// the dial's face origin; angles clockwise from straight up as the display shows them.
struct Dial {
  const replay::NeedleDial& table;
  double cx() const { return table.pivotX - table.faceX; }
  double cy() const { return table.pivotY - table.faceY; }
  double dx(int index) const { return table.endX(index) - table.pivotX; }
  double dy(int index) const { return (table.endY(index) - table.pivotY) * kPixelAspect; }
  double angle(int index) const {
    const double a = std::atan2(dx(index), -dy(index)) * 180 / kPi;
    return a < 0 ? a + 360 : a;
  }
  double radius(int index) const { return std::hypot(dx(index), dy(index)); }
};

// Panel, screws, bezel lit from the top left, and the black face.
Canvas instrumentCase(const Dial& dial, int height) {
  Canvas c(kFaceWidth, height, kPanel);
  for (const auto& [x, y] : {std::pair{6, 6}, {113, 6}, {6, 88}, {113, 88}}) {
    roundDisc(c, x, y, 3.2, kBezel);
    c.line(x - 2, y + 1, x + 2, y - 1, kPanel);
  }
  const double cx = dial.cx(), cy = dial.cy();
  for (int y = 0; y < kFaceHeight; ++y)
    for (int x = 0; x < kFaceWidth; ++x) {
      const double dx = x - cx, dy = (y - cy) * kPixelAspect, r = std::hypot(dx, dy);
      if (r > kBezelRadius || r <= kFaceRadius) continue;
      const double light = (-dx - dy) / r;  // highest towards the top left
      c.point(x, y,
              r > kBezelRadius - 1 || r <= kFaceRadius + 0.8 ? kBezelShade
              : light > 0.55                                 ? kBezelLight
              : light < -0.6                                 ? kPanel
                                                             : kBezel);
    }
  roundDisc(c, cx, cy, kFaceRadius, kFace);
  return c;
}

// A scale mark along the needle's direction to a table entry, from `inner` to `outer` on an even
// ring; it reaches the entry's end point wherever the table puts it, and that point is marked.
void mark(Canvas& c, const Dial& dial, int index, double inner, double outer, bool bold) {
  const double r = dial.radius(index);
  inner = std::min(inner, r);
  outer = std::max(outer, r);
  const double a = dial.angle(index);
  for (double t = inner; t <= outer; t += 0.2) {
    plot(c, polar(dial.cx(), dial.cy(), a, t), kMarkColour);
    if (bold) plot(c, polar(dial.cx(), dial.cy(), a + 57.3 / t, t), kMarkColour);
  }
  c.point(dial.table.endX(index) - dial.table.faceX, dial.table.endY(index) - dial.table.faceY, kMarkColour);
}

// A numeral in the drum digit shapes, on the line of an entry's mark, its near edge `edge` from
// the pivot: inside the ring of marks when `inside`, outside it else.
void numeral(Canvas& c, const Dial& dial, int index, double edge, bool inside, int value) {
  const std::string digits = std::to_string(value);
  const double halfWidth = (6.0 * static_cast<double>(digits.size()) - 1) / 2, halfHeight = 3.5 * kPixelAspect;
  const double a = dial.angle(index) * kPi / 180;
  const double reach = std::abs(std::sin(a)) * halfWidth + std::abs(std::cos(a)) * halfHeight;
  const Spot centre = polar(dial.cx(), dial.cy(), dial.angle(index), inside ? edge - reach : edge + reach);
  int x = static_cast<int>(std::lround(centre.x - halfWidth));
  const int y = static_cast<int>(std::lround(centre.y - 3));
  for (const char d : digits) {
    drawDrumDigit(c, x, y, d - '0', kNumeral);
    x += 6;
  }
}

// The units, centred `dx`, `dy` from the pivot.
void units(Canvas& c, const Dial& dial, int dx, int dy, std::u8string_view name) {
  const std::string text = text::toCp866(std::string(name.begin(), name.end()));
  c.text(static_cast<int>(dial.cx()) + dx - 4 * static_cast<int>(text.size()) + 1, static_cast<int>(dial.cy()) + dy - 4,
         text, kUnits);
}

// The needle's hub; the needle itself starts at the pivot, which stays off the marks.
void hub(Canvas& c, const Dial& dial) {
  roundDisc(c, dial.cx(), dial.cy(), 3.5, kPanel);
  roundDisc(c, dial.cx(), dial.cy(), 2, kBezel);
}

}  // namespace

pcx::Image variometerFace() {
  const Dial dial{replay::variometerDial};
  Canvas c = instrumentCase(dial, kFaceHeight);
  // One entry per 1 m/s: 0 points left, climb turns clockwise over the top, descent below,
  // and +30 and -30 meet on the right.
  for (int i = 0; i < dial.table.entries(); ++i) {
    const int v = i - 30;
    if (v % 5 == 0)
      mark(c, dial, i, 33, 45.5, true);
    else
      mark(c, dial, i, 36.5, 42.5, false);
  }
  for (const int v : {0, 5, 10, 20}) {
    numeral(c, dial, 30 + v, 31, true, v);
    if (v) numeral(c, dial, 30 - v, 31, true, v);
  }
  numeral(c, dial, 60, 31, true, 30);
  units(c, dial, -2, 11, u8"м/с");
  hub(c, dial);
  return c.image();
}

pcx::Image airspeedFace() {
  const Dial dial{replay::airspeedDial};
  Canvas c = instrumentCase(dial, kFaceHeight);
  // Index 0 is the stop below 100 km/h, straight up; index i above it stands for (i + 9) * 10.
  mark(c, dial, 0, 36, 47, true);
  for (int i = 1; i < dial.table.entries(); ++i) {
    const int v = (i + 9) * 10;
    if (v % 100 == 0)
      mark(c, dial, i, 36, 47, true);
    else if (v % 50 == 0)
      mark(c, dial, i, 38, 46, false);
    else
      mark(c, dial, i, 40, 45, false);
  }
  for (int i = 1; i < dial.table.entries(); i += 10) numeral(c, dial, i, 34, true, (i + 9) / 10);
  units(c, dial, 0, -10, u8"км/ч");
  // "x100" under the pivot: the numerals are hundreds.
  const int x = static_cast<int>(dial.cx()), y = static_cast<int>(dial.cy()) + 12;
  drawSmallNumber(c, x + 2, y, 100, kBezel);
  c.line(x - 7, y - 1, x - 5, y + 1, kBezel);
  c.line(x - 7, y + 1, x - 5, y - 1, kBezel);
  hub(c, dial);
  return c.image();
}

pcx::Image altimeterFace() {
  const Dial dial{replay::altimeterDial};
  Canvas c = instrumentCase(dial, kAltimeterFaceHeight);
  // One turn per 1000 m, one entry per 10 m, clockwise from the top.
  for (int i = 0; i < dial.table.entries(); ++i) {
    if (i % 10 == 0)
      mark(c, dial, i, 39.5, 45.5, true);
    else if (i % 5 == 0)
      mark(c, dial, i, 40.5, 45, false);
    else
      mark(c, dial, i, 41, 43.5, false);
  }
  for (int i = 0; i < dial.table.entries(); i += 10) numeral(c, dial, i, 46.5, false, i / 10);
  // The counter of ten thousands, thousands and hundreds: windows under the digits written at
  // columns 35, 46 and 66 of row 40, the pivot between them.
  c.frame(33, 38, 55, 49, kBezel);
  c.fill(34, 39, 54, 48, kFace);
  c.line(44, 39, 44, 48, kPanel);
  c.frame(64, 38, 75, 49, kBezel);
  c.fill(65, 39, 74, 48, kFace);
  // The pressure drums, copied to columns 45, 54 and 63 of row 67.
  c.frame(43, 65, 71, 75, kBezel);
  c.fill(44, 66, 70, 74, kFace);
  c.line(52, 66, 52, 74, kPanel);
  c.line(61, 66, 61, 74, kPanel);
  units(c, dial, 0, 11, u8"м");
  c.fill(0, kFaceHeight, kFaceWidth - 1, kAltimeterFaceHeight - 1, 0);
  for (int d = 0; d < 10; ++d) drawDrumDigit(c, kDrumDigitSize * d + 1, kDrumDigitRow, d, 15);
  hub(c, dial);
  return c.image();
}

}  // namespace demo
