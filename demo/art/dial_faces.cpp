#include "dial_faces.h"

#include <cmath>

#include "common/canvas.h"
#include "digits.h"
#include "replay/needle_tables.h"

namespace demo {
namespace {

constexpr int kFaceWidth = 120, kFaceHeight = 95;
constexpr int kFace = 8, kRim = 7, kLabel = 14;

struct Point {
  int x, y;
};

// An end point of the table on the face picture, which page 1 holds at the dial's face origin.
Point endOnFace(const replay::NeedleDial& dial, int index) {
  return {dial.endX(index) - dial.faceX, dial.endY(index) - dial.faceY};
}

Point pivotOnFace(const replay::NeedleDial& dial) { return {dial.pivotX - dial.faceX, dial.pivotY - dial.faceY}; }

// A mark from the end point outwards, away from the pivot; the end point itself is marked.
void mark(tevkit::Canvas& canvas, const replay::NeedleDial& dial, int index, int length) {
  const Point p = endOnFace(dial, index), c = pivotOnFace(dial);
  const double dx = p.x - c.x, dy = p.y - c.y, r = std::hypot(dx, dy);
  for (int t = 0; t <= length; ++t)
    canvas.point(p.x + static_cast<int>(std::lround(dx / r * t)), p.y + static_cast<int>(std::lround(dy / r * t)),
                 kMarkColour);
}

// A label on the line from the pivot through an end point, at `factor` times its distance.
void label(tevkit::Canvas& canvas, const replay::NeedleDial& dial, int index, double factor, int value) {
  const Point p = endOnFace(dial, index), c = pivotOnFace(dial);
  drawSmallNumber(canvas, c.x + static_cast<int>(std::lround((p.x - c.x) * factor)),
                  c.y + static_cast<int>(std::lround((p.y - c.y) * factor)), value, kLabel);
}

tevkit::Canvas blankFace(const replay::NeedleDial& dial, int height) {
  tevkit::Canvas canvas(kFaceWidth, height, 0);
  const Point c = pivotOnFace(dial);
  canvas.disc(c.x, c.y, 46, kFace);
  canvas.circle(c.x, c.y, 46, kRim);
  canvas.circle(c.x, c.y, 47, kRim);
  return canvas;
}

void pivotCap(tevkit::Canvas& canvas, const replay::NeedleDial& dial) {
  const Point c = pivotOnFace(dial);
  canvas.disc(c.x, c.y, 2, kRim);
}

}  // namespace

pcx::Image variometerFace() {
  const auto& dial = replay::variometerDial;
  tevkit::Canvas canvas = blankFace(dial, kFaceHeight);
  for (int i = 0; i < dial.entries(); ++i) mark(canvas, dial, i, i % 5 == 0 ? 4 : 2);
  // 0 points left; climb turns clockwise over the top, descent below; +-30 meet on the right.
  for (int i = 0; i < dial.entries(); i += 10) label(canvas, dial, i, i == 0 || i == 60 ? 0.72 : 0.75, std::abs(i - 30));
  canvas.text(48, 60, "Vy", kRim);
  pivotCap(canvas, dial);
  return canvas.image();
}

pcx::Image airspeedFace() {
  const auto& dial = replay::airspeedDial;
  tevkit::Canvas canvas = blankFace(dial, kFaceHeight);
  // Index 0 stands for every value below 100; index i above it for (i + 9) * 10.
  for (int i = 0; i < dial.entries(); ++i) mark(canvas, dial, i, (i + 9) % 10 == 0 ? 5 : 2);
  for (int i = 1; i < dial.entries(); i += 10) label(canvas, dial, i, 1.32, (i + 9) / 10);
  canvas.text(44, 60, "V", kRim);
  canvas.text(52, 60, "\xAA\xAC", kRim);  // "км" in code page 866
  pivotCap(canvas, dial);
  return canvas.image();
}

pcx::Image altimeterFace() {
  const auto& dial = replay::altimeterDial;
  tevkit::Canvas canvas = blankFace(dial, kAltimeterFaceHeight);
  for (int i = 0; i < dial.entries(); ++i) mark(canvas, dial, i, i % 10 == 0 ? 5 : i % 5 == 0 ? 3 : 1);
  for (int i = 0; i < dial.entries(); i += 10) label(canvas, dial, i, 1.3, i / 10);
  // Windows of the counter digits (written at columns 35, 46 and 66 of row 40) and of the
  // three drums (copied to columns 45, 54 and 63 of row 67).
  for (const int x : {34, 45, 65}) canvas.fill(x, 39, x + 9, 48, 0);
  canvas.frame(43, 65, 71, 75, kRim);
  canvas.fill(44, 66, 70, 74, 0);
  for (int d = 0; d < 10; ++d) drawDrumDigit(canvas, kDrumDigitSize * d + 1, kDrumDigitRow, d, 15);
  pivotCap(canvas, dial);
  return canvas.image();
}

}  // namespace demo
