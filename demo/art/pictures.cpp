#include "pictures.h"

#include <cmath>

#include "aircraft.h"
#include "common/canvas.h"
#include "digits.h"
#include "platform/text/cp866.h"
#include "shapes.h"

namespace demo {
namespace {

using tevkit::Canvas;

}  // namespace

pcx::Image windPicture(int direction, int speed) {
  Canvas c(80, 40, 1);
  c.frame(0, 0, 79, 39, 15);
  c.text(4, 4, text::cp866(u8"ВЕТЕР").view(), 15);
  const double a = (90 - direction) * 3.14159265 / 180;  // from the direction it blows from
  const int cx = 60, cy = 20;
  const int x1 = cx + static_cast<int>(12 * std::cos(a)), y1 = cy - static_cast<int>(12 * std::sin(a));
  c.line(x1, y1, 2 * cx - x1, 2 * cy - y1, 14);
  c.disc(2 * cx - x1, 2 * cy - y1, 2, 14);
  c.text(4, 16, std::to_string(direction), 15);
  c.text(4, 28, std::to_string(speed) + text::cp866(u8" м/с").c_str(), 15);
  return c.image();
}

pcx::Image warningPanel(const std::string& lit) {
  Canvas c(200, 100, 8);
  c.frame(0, 0, 199, 99, 15);
  c.frame(2, 2, 197, 97, 7);
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 4; ++column) c.fill(12 + 46 * column, 12 + 20 * row, 48 + 46 * column, 26 + 20 * row, 6);
  c.fill(12, 12, 186, 26, 12);
  c.text((200 - 8 * static_cast<int>(lit.size())) / 2, 16, lit, 15);
  c.text(12, 80, text::cp866(u8"Нажмите клавишу").view(), 14);
  return c.image();
}

pcx::Image oilGauge() {
  Canvas c(200, 100, 8);
  c.frame(0, 0, 199, 99, 15);
  c.disc(60, 55, 36, 0);
  c.circle(60, 55, 36, 7);
  for (int i = 0; i <= 8; ++i) {
    const double a = (225 - i * 33.75) * 3.14159265 / 180;
    c.line(60 + static_cast<int>(30 * std::cos(a)), 55 - static_cast<int>(30 * std::sin(a)),
           60 + static_cast<int>(35 * std::cos(a)), 55 - static_cast<int>(35 * std::sin(a)), 15);
  }
  c.line(60, 55, 60 - 22, 55 + 22, 12);  // the needle near zero
  c.text(110, 30, text::cp866(u8"ДАВЛЕНИЕ").view(), 15);
  c.text(110, 42, text::cp866(u8"МАСЛА").view(), 15);
  c.text(110, 60, text::cp866(u8"0.5 кг/см").view(), 12);
  c.text(12, 86, text::cp866(u8"Нажмите клавишу").view(), 14);
  return c.image();
}

pcx::Image aircraftPage(const AircraftFacts& facts) {
  // The viewer shows a page's picture at (0, 17), over its page area of (5, 17) to (634, 332).
  Canvas c(635, 316, 8);
  c.fill(6, 1, 633, 314, 7);
  c.frame(5, 0, 634, 315, 15);
  c.tallText(24, 12, facts.type, 4, 2);
  c.text(24, 48, text::cp866(u8"Схема воздушного судна, вид сбоку").view(), 0);
  const double length = aircraftLength(facts.aircraft), scale = 560 / length, ground = 228;
  drawAircraft(c, facts.aircraft, {320, ground, scale});
  c.line(20, static_cast<int>(ground), 614, static_cast<int>(ground), 8);
  // The length, dimensioned under the drawing.
  const int left = static_cast<int>(320 - 280), right = left + 560, y = 250;
  c.line(left, y, right, y, 0);
  for (const int x : {left, right}) c.line(x, y - 4, x, y + 4, 0);
  for (int d = 1; d <= 4; ++d) {
    c.line(left + d, y - d / 2, left + d, y + d / 2, 0);
    c.line(right - d, y - d / 2, right - d, y + d / 2, 0);
  }
  const std::string dimension = facts.length;
  c.fill(320 - 4 * static_cast<int>(dimension.size()) - 4, y - 5, 320 + 4 * static_cast<int>(dimension.size()) + 3, y + 5, 7);
  c.text(320 - 4 * static_cast<int>(dimension.size()), y - 3, dimension, 0);
  int row = 270;
  for (const std::string& line : facts.lines) {
    c.text(24, row, line, 1);
    row += 11;
  }
  return c.image();
}

pcx::Image landingGearPicture() {
  // A Tu-154B from ahead, standing on its gear: the question counts the main legs.
  Canvas c(160, 80, 11);
  c.fill(1, 66, 158, 78, 2);
  const double cx = 80, cy = 36;
  auto body = [&](double grow, int colour) {
    const Spot fin[] = {{cx - 1.5 - grow, 26}, {cx - 1 - grow, 5 - grow}, {cx + 1 + grow, 5 - grow}, {cx + 1.5 + grow, 26}};
    polygon(c, fin, colour);
    thickLine(c, {cx - 20, 6}, {cx + 20, 6}, 2 + 2 * grow, colour);
    for (const double side : {-1.0, 1.0}) {
      const Spot wing[] = {{cx + side * 8, cy + 3 - grow}, {cx + side * 74, cy + 7 - grow}, {cx + side * 74, cy + 9 + grow},
                           {cx + side * 8, cy + 7 + grow}};
      polygon(c, wing, colour);
      roundDisc(c, cx + side * 20, cy - 8, 5.5 + grow, colour);
      oval(c, cx + side * 27, cy + 9, 3 + grow, 5 + grow, colour);
    }
    roundDisc(c, cx, cy, 13 + grow, colour);
    oval(c, cx, cy - 12, 4 + grow, 3 + grow, colour);
  };
  body(1, 8);
  body(0, 15);
  for (const double side : {-1.0, 1.0}) {
    roundDisc(c, cx + side * 20, cy - 8, 3, 0);
    // A main leg under its fairing, the bogie's wheels side by side.
    thickLine(c, {cx + side * 27, cy + 12}, {cx + side * 27, 64}, 1.6, 8);
    for (const double w : {-3.5, 3.5}) c.fill(static_cast<int>(cx + side * 27 + w - 1.5), 60, static_cast<int>(cx + side * 27 + w + 1.5), 68, 0);
  }
  c.fill(74, 30, 86, 33, 1);  // the cockpit windows
  thickLine(c, {cx, cy + 12}, {cx, 63}, 1.4, 8);
  for (const double w : {-2.0, 2.0}) c.fill(static_cast<int>(cx + w - 1), 61, static_cast<int>(cx + w + 1), 67, 0);
  c.frame(0, 0, 159, 79, 0);
  c.text(6, 70, text::cp866(u8"Шасси").view(), 15);
  return c.image();
}

}  // namespace demo
