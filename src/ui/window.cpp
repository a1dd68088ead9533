/*
 * Turns cell positions into pixels and draws a window's background, frame and texts. A Window
 * holds only its geometry and style, so a call works from those fields and its arguments and keeps
 * no record of what is on screen. Bars are drawn first, and frames or texts over them. Methods
 * that change the drawing colour restore it through SavedColour, but a fill style they set stays
 * in force for later drawing.
 */
#include "ui/window.h"

#include <cstdio>

#include "ui/text_drawing.h"

namespace ui {
namespace {

constexpr std::int16_t kNoFrame = 0;
constexpr std::int16_t kDoubleFrame = 2;
constexpr std::int16_t kEdgeFrame = 3;
constexpr std::int16_t kDarkGreyWithoutFrame = 100;
constexpr int kDarkGrey = 8;

// A larger inset moves all four sides inwards: with left 80 and right 232, inset 4 puts the
// uprights at 84 and 228.
void frameAtInset(int left, int top, int right, int bottom, int inset) {
  graphics::line(left + inset, top + inset, right - inset, top + inset);
  graphics::line(left + inset, top + inset, left + inset, bottom - inset);
  graphics::line(right - inset, top + inset, right - inset, bottom - inset);
  graphics::line(left + inset, bottom - inset, right - inset, bottom - inset);
}

// A text over an optional bar: the bar is filled only when the pattern is not 0.
void textOverBar(int x, int y, int barLeft, int barTop, int barRight, int barBottom, int fillColour, int textColour,
                 int pattern, const char* text) {
  // With pattern 0 the earlier fill style stays in force and the text goes straight over what is
  // there.
  if (pattern != graphics::EMPTY_FILL) {
    graphics::setfillstyle(pattern, fillColour);
    graphics::bar(barLeft, barTop, barRight, barBottom);
  }
  SavedColour saved;
  graphics::setcolor(textColour);
  graphics::outtextxy(x, y, text);
}

}  // namespace

Window::Window(std::int16_t col, std::int16_t row, std::int16_t width, std::int16_t height, std::int16_t frameKind,
               std::int16_t fillColor, std::int16_t textColor, std::int16_t frameColor, std::int16_t fillPattern,
               std::int16_t cellWidth, std::int16_t cellHeight) {
  init(col, row, width, height, frameKind, fillColor, textColor, frameColor, fillPattern, cellWidth, cellHeight);
}

void Window::init(std::int16_t col, std::int16_t row, std::int16_t width, std::int16_t height, std::int16_t frameKind,
                  std::int16_t fillColor, std::int16_t textColor, std::int16_t frameColor, std::int16_t fillPattern,
                  std::int16_t cellWidth, std::int16_t cellHeight) {
  // Only stores the values: calling init again moves the window without erasing its old place on
  // the screen.
  col_ = col;
  row_ = row;
  width_ = width;
  height_ = height;
  frameKind_ = frameKind;
  fillColor_ = fillColor;
  textColor_ = textColor;
  frameColor_ = frameColor;
  fillPattern_ = fillPattern;
  cellWidth_ = cellWidth;
  cellHeight_ = cellHeight;
}

void Window::setColors(std::int16_t fillColor, std::int16_t frameColor, std::int16_t textColor) {
  // The order here is fill, frame, text, while init takes fill, text, frame. All are std::int16_t,
  // so swapped arguments still compile.
  fillColor_ = fillColor;
  frameColor_ = frameColor;
  textColor_ = textColor;
}

void Window::draw(bool solid) const {
  graphics::setfillstyle(solid ? graphics::SOLID_FILL : fillPattern_, fillColor_);
  graphics::bar(left(), top(), right(), bottom());
  // drawFrame would treat kind 0 as a single frame, so the test is made here. The frame follows
  // the bar, which covers the same rectangle and would wipe it.
  if (frameKind_ != kNoFrame) drawFrame(frameKind_);
}

std::int16_t Window::drawFrame(std::int16_t kind) const {
  SavedColour saved;
  graphics::setcolor(frameColor_);
  if (kind != kEdgeFrame) frameAtInset(left(), top(), right(), bottom(), 2);
  if (kind == kDoubleFrame) frameAtInset(left(), top(), right(), bottom(), 4);
  if (kind == kEdgeFrame) frameAtInset(left(), top(), right(), bottom(), 0);
  return frameKind_;
}

void Window::clear(std::int16_t colour, std::int16_t pattern) const {
  // 100 is a marker and is not passed to setfillstyle as a colour.
  const bool darkGreyOnly = colour == kDarkGreyWithoutFrame;
  graphics::setfillstyle(pattern, darkGreyOnly ? kDarkGrey : colour);
  graphics::bar(left(), top(), right(), bottom());
  if (!darkGreyOnly && frameKind_ != kNoFrame) drawFrame(frameKind_);
}

void Window::fill(std::int16_t colour, std::uint8_t pattern) const {
  graphics::setfillstyle(pattern == graphics::EMPTY_FILL ? fillPattern_ : pattern, colour);
  // This covers the frame too, and it is not drawn again.
  graphics::bar(left(), top(), right(), bottom());
}

void Window::putText(std::int16_t cx, std::int16_t cy, const char* text) const {
  graphics::setfillstyle(fillPattern_, fillColor_);
  SavedColour saved;
  graphics::setcolor(textColor_);
  // Cells count from 1: with col_ 10 and cells 8 wide, cx = 1 starts at x = 80, the window's left
  // edge.
  graphics::outtextxy((col_ + cx - 1) * cellWidth_, (row_ + cy - 1) * cellHeight_ + 5, text);
}

void Window::putField(std::int16_t cx, std::int16_t cy, std::int16_t n, std::int16_t fillColour,
                      std::int16_t textColour, std::int16_t pattern, const char* text) const {
  const int x = (col_ + cx - 1) * cellWidth_;
  const int y = (row_ + cy - 1) * cellHeight_;
  // The bar reaches n + 1 cells to the right: with col_ 10, cx = 3, n = 5 and cells 8 wide it runs
  // from 96 to 144.
  textOverBar(x, y + 5, x, y, (col_ + cx + n) * cellWidth_, (row_ + cy) * cellHeight_, fillColour, textColour, pattern,
              text);
}

void Window::putLabel(std::int16_t dx, std::int16_t dy, std::int16_t n, std::int16_t fillColour,
                      std::int16_t textColour, std::int16_t pattern, const char* text) const {
  const int x = left() + dx;
  const int y = top() + dy;
  // n counts 8 pixels each here, whatever the cell width. putInsetLabel counts cells instead, so
  // in a 1 x 1 window its n is a width in pixels.
  textOverBar(x, y, x, y, x + 8 * n, y + 7, fillColour, textColour, pattern, text);
}

void Window::putInsetLabel(std::int16_t dx, std::int16_t dy, std::int16_t n, std::int16_t fillColour,
                           std::int16_t textColour, std::int16_t pattern, const char* text) const {
  const int x = left() + dx;
  const int y = top() + dy;
  textOverBar(x + 5, y, x, y, x + n * cellWidth_, y + 7, fillColour, textColour, pattern, text);
}

void Window::putNumber(std::int16_t dx, std::int16_t dy, std::int16_t n, std::int16_t fillColour,
                       std::int16_t textColour, std::int16_t pattern, std::int16_t value) const {
  // Room for the longest value, -32768, with its six characters and the zero.
  char digits[8];
  std::snprintf(digits, sizeof digits, "%d", value);
  const int x = left() + dx;
  const int y = top() + dy;
  textOverBar(x, y, x, y, x + 8 * (n + 1), y + 7, fillColour, textColour, pattern, digits);
}

void Window::putHotText(const char* text, std::int16_t dx, std::int16_t dy, std::int16_t textColour,
                        std::int16_t firstColour) const {
  // For an empty text, text + 1 below would point past its terminating zero.
  if (text[0] == 0) return;
  // Cells count from 0 here, unlike in putText and putField.
  const int x = (col_ + dx) * cellWidth_ + 4;
  const int y = (row_ + dy) * cellHeight_ + 4;
  SavedColour saved;
  graphics::setcolor(firstColour);
  drawCharacter(x, y, text[0]);
  graphics::setcolor(textColour);
  graphics::outtextxy(x + 8, y, text + 1);
}

}  // namespace ui
