/*
 * Turns rows and block positions of the question area into pixels and draws texts, numbers,
 * pictures and verdicts there. Drawing coordinates grow upward while rows grow downward, so a
 * higher row gives a smaller y.
 */
#include "quiz/question_area.h"

#include <cstdio>
#include <cstring>

#include "platform/pcx/toolkit.h"
#include "platform/text/cp866.h"
#include "platform/ygraphics/ygraphics.h"
#include "quiz/quiz_state.h"
#include "quiz/test_screen.h"

namespace quiz::area {

// Block rows count from 1, and topY(r) equals textY(r - 1): column 3, row 1 at offset 4 gives x
// 40, y 223, the baseline of row 4.
Point pointOf(BlockPosition position, int rowOffset) {
  return {kTextX + 8 * position.column, topY(rowOffset + position.row)};
}

void fillRows(int colour, int first, int last) {
  ygraphics::fillBox(colour, ygraphics::Mode::Replace, {kTextX, topY(last + 1), kRightEdge, topY(first)});
}

void drawTextLine(int colour, int row, const char* line) {
  ygraphics::drawString(colour, kTextX, textY(row), {line, std::strlen(line)});
}

void drawNumber(int colour, int x, int y, int number) {
  char text[8];
  std::snprintf(text, sizeof text, "%d", number);
  ygraphics::drawString(colour, x, y, text);
}

void drawLabel(int colour, Point at, int number) {
  char text[8];
  std::snprintf(text, sizeof text, "%d.", number);
  ygraphics::drawString(colour, at.x, at.y, text);
}

void showPicture(std::uint32_t size, int pictureX, int pictureY, int rowOffset) {
  // Here y counts down from the top of the 350-line screen: the top edge of row 0, 293, lies 349 -
  // 293 = 56 = 14 * 4 below it.
  pcx::showImageData(run.buff_pcx, size, kTextX + pictureX, 14 * (rowOffset + 4) + pictureY, 0);
}

void drawRightVerdict() {
  ygraphics::drawString(colour::White, kAnswerX, kAnswerY, text::cp866(u8"ОТВЕТ ВЕРНЫЙ!").view());
}

// Its H and E are the Latin capitals.
void drawWrongVerdict() {
  ygraphics::drawString(colour::LightRed, kAnswerX, kAnswerY, text::cp866(u8"ОТВЕТ HEВЕРНЫЙ!").view());
}

}  // namespace quiz::area
