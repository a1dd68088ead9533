/*
 * Paints digits pixel by pixel from two bit tables that hold one row of a digit in each byte.
 * Unset bits paint nothing, so the dial shows through the gaps. drawSmallNumber lays out a whole
 * number, while drawDrumDigit places a single digit, which must be 0 to 9.
 */
#include "digits.h"

#include <string>

namespace demo {
namespace {

// Rows top down, bit 2 the leftmost pixel.
constexpr unsigned char kSmall[10][5] = {
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 3, 1, 7}, {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 2, 2}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
};

// Rows top down, bit 4 the leftmost pixel.
constexpr unsigned char kDrum[10][7] = {
    {14, 17, 19, 21, 25, 17, 14}, {4, 12, 4, 4, 4, 4, 14},    {14, 17, 1, 2, 4, 8, 31},   {31, 2, 4, 2, 1, 17, 14},
    {2, 6, 10, 18, 31, 2, 2},     {31, 16, 30, 1, 1, 17, 14}, {6, 8, 16, 30, 17, 17, 14}, {31, 1, 2, 4, 8, 8, 8},
    {14, 17, 17, 14, 17, 17, 14}, {14, 17, 17, 15, 1, 2, 12},
};

}  // namespace

void drawSmallNumber(tevkit::Canvas& canvas, int cx, int cy, int value, int colour) {
  const std::string text = std::to_string(value);
  const int width = 4 * static_cast<int>(text.size()) - 1;
  // The number 15 is 7 pixels wide and runs from cx - 3 to cx + 3. The value must not be negative,
  // since the table has rows for digits alone.
  int x = cx - width / 2;
  for (const char c : text) {
    const int d = c - '0';
    for (int row = 0; row < 5; ++row)
      for (int column = 0; column < 3; ++column)
        if (kSmall[d][row] & (4 >> column)) canvas.point(x + column, cy - 2 + row, colour);
    x += 4;
  }
}

void drawDrumDigit(tevkit::Canvas& canvas, int x, int y, int d, int colour) {
  for (int row = 0; row < 7; ++row)
    for (int column = 0; column < 5; ++column)
      if (kDrum[d][row] & (16 >> column)) canvas.point(x + column, y + row, colour);
}

}  // namespace demo
