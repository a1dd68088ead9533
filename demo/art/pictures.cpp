/*
 * Draws five separate pictures, each on its own canvas that is returned as an image; no state
 * passes between them. Shapes are laid from back to front, so the later calls cover the earlier
 * ones. Text is placed by counting 8 pixels for each byte, which is why strings are in code page
 * 866 before they are measured. The dials get their points from polar(), with angles in degrees.
 */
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
  c.text(4, 16, std::to_string(direction), 15);
  c.text(4, 28, std::to_string(speed) + text::toCp866(" м/с"), 15);
  // A wind rose: north up, the arrow flying with the wind from where it blows.
  const double cx = 61, cy = 21;
  roundRing(c, cx, cy, 13, 14, 7);
  for (int a = 0; a < 360; a += 90) thickLine(c, polar(cx, cy, a, 11), polar(cx, cy, a, 14), 1, 15);
  // The direction is where the wind comes from: at 90 the tail is at 90 and the head at 270. The
  // barb's two strokes start at the head and turn 35 degrees either side of the way back to the
  // tail.
  const Spot tail = polar(cx, cy, direction, 11), head = polar(cx, cy, direction + 180, 11);
  thickLine(c, tail, head, 1.2, 14);
  const Spot barb[] = {head, polar(head.x, head.y, direction - 35, 8), polar(head.x, head.y, direction + 35, 8)};
  polygon(c, barb, 14);
  return c.image();
}

pcx::Image warningPanel(const std::string& lit) {
  // The panel of fire and failure lamps, the lit one first; its text in code page 866.
  Canvas c(200, 100, 8);
  c.frame(0, 0, 199, 99, 15);
  c.frame(2, 2, 197, 97, 7);
  for (const auto& [x, y] : {std::pair{7, 7}, {192, 7}, {7, 92}, {192, 92}}) roundDisc(c, x, y, 2.2, 7);
  const char* others[] = {"ДВ.2", "ДВ.3", "ВСУ", "ГРУЗ", "ОТКАЗ", "ВИБР.", "СТРУЖ", "ГЕН.1", "ГЕН.2"};
  for (int i = 0; i < 9; ++i) {
    // Nine lamps in three columns at 12, 72 and 132 and three rows at 34, 49 and 64. Each is 56
    // wide, so a text of four characters starts 12 pixels in.
    const int x = 12 + 60 * (i % 3), y = 34 + 15 * (i / 3);
    c.fill(x, y, x + 55, y + 11, 6);
    c.frame(x - 1, y - 1, x + 56, y + 12, 0);
    const std::string text = text::toCp866(others[i]);
    c.text(x + (56 - 8 * static_cast<int>(text.size())) / 2, y + 2, text, 0);
  }
  c.fill(12, 12, 187, 27, 12);
  c.frame(11, 11, 188, 28, 15);
  // lit must already be in code page 866, unlike the table above, or its Cyrillic letters would
  // count twice. Ten characters start at column 60; the lamp is 176 wide and holds 22.
  c.text((200 - 8 * static_cast<int>(lit.size())) / 2, 16, lit, 15);
  c.text(40, 83, text::cp866(u8"Нажмите клавишу").view(), 14);
  return c.image();
}

pcx::Image oilGauge() {
  // The oil pressure gauge of the engine: 0 to 8 kg/cm2 over 270 degrees, red below 2,
  // the needle fallen to 0.5.
  Canvas c(200, 100, 8);
  c.frame(0, 0, 199, 99, 15);
  const double cx = 52, cy = 46;
  roundDisc(c, cx, cy, 42, 7);
  roundDisc(c, cx, cy, 39, 0);
  // Each unit takes 33.75 degrees: 0 lies at 225, 4 at 360 and 8 at 495, which is 135 again.
  auto angle = [](double value) { return 225 + value * 270 / 8; };
  // The red band is made of short radial strokes. A step of 0.05 is about 1.7 degrees, or one
  // pixel at the outer radius, so strokes 1.5 wide leave no gaps. It goes before the marks, which
  // have to stay visible on it.
  for (double v = 0; v <= 2; v += 0.05) thickLine(c, polar(cx, cy, angle(v), 31), polar(cx, cy, angle(v), 36), 1.5, 4);
  // k counts half units: even marks are longer, thicker and numbered k / 2, odd ones are plain.
  for (int k = 0; k <= 16; ++k) {
    const double v = k / 2.0;
    thickLine(c, polar(cx, cy, angle(v), k % 2 ? 32 : 29), polar(cx, cy, angle(v), 36), k % 2 ? 1 : 1.8, 15);
    if (k % 2 == 0) {
      const Spot p = polar(cx, cy, angle(v), 22);
      drawSmallNumber(c, static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y)), k / 2, 15);
    }
  }
  thickLine(c, {cx, cy}, polar(cx, cy, angle(0.5), 30), 1.6, 14);
  roundDisc(c, cx, cy, 3, 7);
  c.text(static_cast<int>(cx) - 7, static_cast<int>(cy) + 15, text::toCp866("кг"), 7);
  c.text(108, 16, text::cp866(u8"ДАВЛЕНИЕ").view(), 15);
  c.text(108, 28, text::cp866(u8"МАСЛА").view(), 15);
  c.text(108, 48, text::cp866(u8"0,5 кг/см2").view(), 12);
  c.text(108, 60, text::cp866(u8"норма 4-5").view(), 7);
  c.text(56, 86, text::cp866(u8"Нажмите клавишу").view(), 14);
  return c.image();
}

pcx::Image aircraftPage(const AircraftFacts& facts) {
  // The viewer shows a page's picture at (0, 17), over its page area of (5, 17) to (634, 332).
  Canvas c(635, 316, 8);
  c.fill(6, 1, 633, 314, 7);
  c.frame(5, 0, 634, 315, 15);
  c.tallText(24, 12, facts.type, 4, 2);
  c.text(24, 48, text::cp866(u8"Схема воздушного судна, вид сбоку").view(), 0);
  // The scale is chosen so that the length becomes 560 pixels whatever the aircraft, matching the
  // dimension line from 40 to 600 about the same centre, 320.
  const double length = aircraftLength(facts.aircraft), scale = 560 / length, ground = 228;
  drawAircraft(c, facts.aircraft, {320, ground, scale});
  c.line(20, static_cast<int>(ground), 614, static_cast<int>(ground), 8);
  // The length, dimensioned under the drawing.
  const int left = static_cast<int>(320 - 280), right = left + 560, y = 250;
  c.line(left, y, right, y, 0);
  for (const int x : {left, right}) c.line(x, y - 4, x, y + 4, 0);
  for (int d = 1; d <= 4; ++d) {
    // The half height d / 2 is a whole number, 0, 1, 1 and 2, which forms an arrowhead widening
    // away from each end.
    c.line(left + d, y - d / 2, left + d, y + d / 2, 0);
    c.line(right - d, y - d / 2, right - d, y + d / 2, 0);
  }
  // The printed length is plain text and is not computed from aircraftLength, so the two have to
  // be kept in step by hand.
  const std::string dimension = facts.length;
  // Clears a gap in the dimension line, 4 pixels wider than the text on its left and right: twelve
  // characters take columns 272 to 367.
  c.fill(320 - 4 * static_cast<int>(dimension.size()) - 4, y - 5, 320 + 4 * static_cast<int>(dimension.size()) + 3,
         y + 5, 7);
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
  // Draws the airframe with its edges pushed out by grow. The call with 1 in a darker colour and
  // then the call with 0 leave a thin outline round the whole shape, without lines where its parts
  // meet. That order matters, as the larger shape would cover the smaller.
  auto body = [&](double grow, int colour) {
    const Spot fin[] = {
        {cx - 1.5 - grow, 26}, {cx - 1 - grow, 5 - grow}, {cx + 1 + grow, 5 - grow}, {cx + 1.5 + grow, 26}};
    polygon(c, fin, colour);
    thickLine(c, {cx - 20, 6}, {cx + 20, 6}, 2 + 2 * grow, colour);
    for (const double side : {-1.0, 1.0}) {
      const Spot wing[] = {{cx + side * 8, cy + 3 - grow},
                           {cx + side * 74, cy + 7 - grow},
                           {cx + side * 74, cy + 9 + grow},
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
  // The legs come after the airframe so that they stay in front of it. side mirrors each part
  // about column 80; the right leg's wheels fill columns 102 to 105 and 109 to 112, down to row
  // 68, slightly into the ground that starts at 66.
  for (const double side : {-1.0, 1.0}) {
    roundDisc(c, cx + side * 20, cy - 8, 3, 0);
    // A main leg under its fairing, the bogie's wheels side by side.
    thickLine(c, {cx + side * 27, cy + 12}, {cx + side * 27, 64}, 1.6, 8);
    for (const double w : {-3.5, 3.5})
      c.fill(static_cast<int>(cx + side * 27 + w - 1.5), 60, static_cast<int>(cx + side * 27 + w + 1.5), 68, 0);
  }
  c.fill(74, 30, 86, 33, 1);  // the cockpit windows
  thickLine(c, {cx, cy + 12}, {cx, 63}, 1.4, 8);
  for (const double w : {-2.0, 2.0}) c.fill(static_cast<int>(cx + w - 1), 61, static_cast<int>(cx + w + 1), 67, 0);
  c.frame(0, 0, 159, 79, 0);
  c.text(6, 70, text::cp866(u8"Шасси").view(), 15);
  return c.image();
}

}  // namespace demo
