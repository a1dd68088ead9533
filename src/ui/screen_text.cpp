/*
 * Fills a bar and writes text over it in screen coordinates, as one line or cut into rows. The two
 * wrapping functions keep a column i and a row j and give each byte of the text one 8-pixel cell.
 * SavedColour restores the drawing colour on return, while the bar's fill style stays in force.
 */
#include "ui/screen_text.h"

#include "ui/text_drawing.h"

namespace ui {
namespace {

constexpr int kGlyphSize = 8;
constexpr int kLineHeight = 14;
constexpr int kTextDrop = 5;  // from the top of a line to the top of its characters

}  // namespace

void putScreenText(std::int16_t cx, std::int16_t cy, std::int16_t n, std::int16_t fillColour, std::int16_t textColour,
                   std::int16_t pattern, const char* text) {
  graphics::setfillstyle(pattern, fillColour);
  // n = 7 at cx = 6 fills x from 48 to 96.
  graphics::bar(8 * cx, 14 * cy, 8 * (cx + n - 1), 14 * (cy + 1));
  SavedColour saved;
  graphics::setcolor(textColour);
  graphics::outtextxy(8 * cx, 14 * cy + 4, text);
}

void putTextBlock(std::int16_t x, std::int16_t y, std::int16_t cols, std::int16_t lines, std::int16_t fillColour,
                  std::int16_t textColour, std::int16_t pattern, const char* text) {
  graphics::setfillstyle(pattern, fillColour);
  graphics::bar(x, y, x + 8 * cols, y + 14 * lines);
  SavedColour saved;
  graphics::setcolor(textColour);
  int i = 0;
  int j = 0;
  for (const char* c = text; *c != 0; ++c) {
    drawCharacter(x + kGlyphSize * i, y + kLineHeight * j + kTextDrop, *c);
    // cols - 2 is the last column used: cols = 10 puts 9 characters on a row. cols must be at
    // least 2, since i never equals a negative number.
    if (i == cols - 2) {
      i = 0;
      ++j;
    } else {
      ++i;
    }
  }
}

void putBoxText(std::int16_t x, std::int16_t y, std::int16_t w, std::int16_t h, std::int16_t fillColour,
                std::int16_t textColour, std::int16_t pattern, const char* text) {
  graphics::setfillstyle(pattern, fillColour);
  graphics::bar(x + 3, y + 3, x + w - 5, y + h - 5);
  SavedColour saved;
  graphics::setcolor(textColour);
  const int lastColumn = (w - 8) / 8;
  // A text longer than the rectangle would write over whatever lies below it.
  const auto lineFits = [&](int j) { return j == 0 || kLineHeight * j + kTextDrop + kGlyphSize <= h; };
  int i = 0;
  int j = 0;
  // With h = 50, row 2 ends at 28 + 5 + 8 = 41 and is written, while row 3 would end at 55 and
  // stops the loop.
  for (const char* c = text; *c != 0 && lineFits(j); ++c) {
    drawCharacter(x + kGlyphSize * i + 4, y + kLineHeight * j + kTextDrop, *c);
    if (i < lastColumn) {
      ++i;
    } else {
      i = 0;
      ++j;
    }
  }
}

}  // namespace ui
