#pragma once
// The test program's screen: its font, the fixed layout kept on page 1 and copied over
// page 0, and the texts and cells that several parts of the program draw.

#include <string_view>

namespace quiz {

namespace colour {
inline constexpr int Black = 0, Blue = 1, Cyan = 3, Red = 4, LightGrey = 7, DarkGrey = 8, LightBlue = 9, LightRed = 12,
                     Yellow = 14, White = 15;
}  // namespace colour

inline constexpr unsigned char kFullBlock = 219;
// The answer field, right of "Введите ответ:".
inline constexpr int kAnswerX = 141, kAnswerY = 19;
// Right answers stand in the answer column at this x.
inline constexpr int kAnswerColumnX = 560;

void installFont();
// Draws the layout on page 1 and copies it over page 0.
void drawTestScreen();
// Copies the clean layout of page 1 over page 0.
void clearToLayout();

// n full blocks in colour 7 from (x, y): cells erased to the background of the input line.
void eraseCells(int x, int y, int count);
void eraseAnswerCells(int count);
void drawKeyLine(int colour);
// The menu bar's title "Контроль" with its first letter in red.
void drawMenuTitle();

}  // namespace quiz
