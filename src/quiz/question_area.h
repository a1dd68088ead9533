#pragma once
// Rows, positions, pictures and verdicts of the question area, shared by the kinds.

#include <cstdint>

#include "quiz/question.h"

namespace quiz::area {

// The area's rows, 0 at the top.
inline constexpr int kRows = 18;
inline constexpr int kTextX = 16;
inline constexpr int kRightEdge = 544;

// The baseline of text row r and the top edge of row r.
constexpr int textY(int row) { return 279 - 14 * row; }
constexpr int topY(int row) { return 293 - 14 * row; }

struct Point {
  int x, y;
};
// A block position of the question that begins at the row offset.
Point pointOf(BlockPosition position, int rowOffset);

// Fills rows first .. last (inclusive) of the area with a colour.
void fillRows(int colour, int first, int last);
void drawTextLine(int colour, int row, const char* line);
// "n." at a point.
void drawLabel(int colour, Point at, int number);
void drawNumber(int colour, int x, int y, int number);

// The picture in buff_pcx, its top-left corner the given pixels right of the text's left
// edge and down from the top of the question.
void showPicture(std::uint32_t size, int pictureX, int pictureY, int rowOffset);

void drawRightVerdict();
void drawWrongVerdict();

}  // namespace quiz::area
