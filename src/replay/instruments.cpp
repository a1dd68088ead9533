/*
 * Draws the variometer, airspeed and altimeter dials on page 1 and copies each finished dial to
 * page 0, so the visible page never shows a half-drawn one. The two needle dials keep their face
 * and swap only the needle, remembered in a NeedleState; the altimeter is rebuilt from a clean
 * face each time. Every copy passes through one lent image buffer, which must be supplied by
 * lendInstrumentImage before the first drawing.
 */
#include "replay/instruments.h"

#include <algorithm>
#include <cstdio>

#include "platform/graphics/graphics.h"
#include "replay/needle_tables.h"

namespace replay {

NeedleState variometerNeedle;
NeedleState airspeedNeedle;

namespace {

// Scratch space shared by all copies here and handed out by instrumentImage, so its contents do
// not last from one use to the next. It must hold a block of 120 by 95 pixels.
graphics::ImageBuffer lentImage;

constexpr int kDialWidth = 120, kDialHeight = 95;
constexpr int kCleanAltimeterX = 400, kCleanAltimeterY = 200;
constexpr int kDrumDigitX = 400, kDrumDigitY = 299, kDrumDigitStep = 7, kDrumDigitSide = 7;
constexpr int kDrumX[3] = {565, 574, 583}, kDrumY = 267;
constexpr int kCounterX[3] = {555, 566, 586}, kCounterY = 240;

// The working area of a dial on page 1 goes to page 0 at (x, y) as one block.
void showWorkingDial(const NeedleDial& dial, int x, int y) {
  // getimage reads the active page, so page 1 must be active on entry; page 0 is active
  // afterwards. Its corners are inclusive, hence the - 1.
  graphics::getimage(dial.faceX, dial.faceY, dial.faceX + kDialWidth - 1, dial.faceY + kDialHeight - 1, lentImage);
  graphics::setactivepage(0);
  graphics::setvisualpage(0);
  graphics::putimage(x, y, lentImage, graphics::COPY_PUT);
}

void drawNeedleDial(const NeedleDial& dial, NeedleState& needle, int index, int x, int y) {
  if (needle.needleDrawn == 0) {
    needle.lastX = 0;
    needle.lastY = 0;
    needle.needleDrawn = 1;
  }
  graphics::setactivepage(1);
  graphics::setvisualpage(0);
  graphics::setcolor(15);
  // The table holds x and y in turn: index 5 uses entries 10 and 11. A drawn needle therefore
  // never has equal entries, which leaves 0 and 0 free to mean none.
  const auto newX = static_cast<std::int16_t>(2 * index);
  const auto newY = static_cast<std::int16_t>(2 * index + 1);
  // Drawing the same line twice by XOR in the same colour brings the face back, so the old needle
  // is removed without reloading the picture. An unchanged value erases and redraws its needle.
  graphics::setwritemode(graphics::XOR_PUT);
  // Equal entries mean no needle has been drawn on this face yet.
  if (needle.lastX != needle.lastY)
    graphics::line(dial.pivotX, dial.pivotY, dial.baseX + dial.ends[needle.lastX],
                   dial.baseY + dial.ends[needle.lastY]);
  graphics::line(dial.pivotX, dial.pivotY, dial.baseX + dial.ends[newX], dial.baseY + dial.ends[newY]);
  graphics::setwritemode(graphics::COPY_PUT);
  showWorkingDial(dial, x, y);
  needle.lastX = newX;
  needle.lastY = newY;
}

// Copies a rectangle of page 1 to another place of page 1.
void copyOnPage1(int left, int top, int right, int bottom, int x, int y) {
  graphics::getimage(left, top, right, bottom, lentImage);
  graphics::putimage(x, y, lentImage, graphics::COPY_PUT);
}

void writeDigit(int x, int y, int digit) {
  char text[2] = {static_cast<char>('0' + digit), '\0'};
  graphics::outtextxy(x, y, text);
}

}  // namespace

void lendInstrumentImage(graphics::ImageBuffer buffer) { lentImage = buffer; }

graphics::ImageBuffer instrumentImage() { return lentImage; }

void resetInstruments() {
  variometerNeedle = {};
  airspeedNeedle = {};
  lentImage = {};
}

void drawVariometer(std::int16_t v, std::int16_t x, std::int16_t y) {
  drawNeedleDial(variometerDial, variometerNeedle, variometerIndex(v), x, y);
}

void drawAirspeed(std::int16_t v, std::int16_t x, std::int16_t y) {
  drawNeedleDial(airspeedDial, airspeedNeedle, airspeedIndex(v), x, y);
}

void drawAltimeter(std::int16_t altitude, std::int16_t drum, std::int16_t x, std::int16_t y) {
  graphics::setactivepage(1);
  graphics::setvisualpage(0);
  graphics::setcolor(15);
  // Off the scales: a negative altitude shows as 0, a drum value outside 0-999 at the
  // nearer end, so no digit lies outside the digit images.
  const int a = std::max<int>(altitude, 0);
  const int b = std::clamp<int>(drum, 0, 999);
  // An altitude of 12345 gives 1, 2 and 3, and the needle shows the rest within the thousand; a
  // drum value of 745 gives 7, 4 and 5.
  const int counter[3] = {a / 10000, a % 10000 / 1000, a % 1000 / 100};
  const int drums[3] = {b / 100, b % 100 / 10, b % 10};

  // The clean face goes down first, wiping the previous needle, drums and counter together.
  copyOnPage1(kCleanAltimeterX, kCleanAltimeterY, kCleanAltimeterX + kDialWidth - 1, kCleanAltimeterY + kDialHeight - 1,
              altimeterDial.faceX, altimeterDial.faceY);
  for (int i = 0; i < 3; ++i) {
    // The digit images stand side by side, 7 pixels each: digit 7 is cut from x 400 + 49 = 449 to
    // 455.
    const int digitX = kDrumDigitX + kDrumDigitStep * drums[i];
    copyOnPage1(digitX, kDrumDigitY, digitX + kDrumDigitSide - 1, kDrumDigitY + kDrumDigitSide - 1, kDrumX[i], kDrumY);
  }
  for (int i = 0; i < 3; ++i) writeDigit(kCounterX[i], kCounterY, counter[i]);
  const int index = altimeterIndex(a);
  graphics::line(altimeterDial.pivotX, altimeterDial.pivotY, altimeterDial.endX(index), altimeterDial.endY(index));
  showWorkingDial(altimeterDial, x, y);
}

}  // namespace replay
