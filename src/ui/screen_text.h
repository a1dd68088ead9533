#pragma once
// Text output without a window: on the 8 x 14 screen grid, and character-wrapped text in a
// rectangle. Each fills its background bar first, whatever the pattern (pattern 0 fills in
// the background colour). Words are cut wherever a line ends.

#include <cstdint>

namespace ui {

// Fills (8cx, 14cy) to (8(cx + n - 1), 14(cy + 1)) and writes the text at (8cx, 14cy + 4).
void putScreenText(std::int16_t cx, std::int16_t cy, std::int16_t n, std::int16_t fillColour, std::int16_t textColour,
                   std::int16_t pattern, const char* text);

// Fills (x, y) to (x + 8 cols, y + 14 lines); lines of cols - 1 characters, 14 pixels apart
// from y + 5. The line count only sizes the bar: a longer text runs on below it.
void putTextBlock(std::int16_t x, std::int16_t y, std::int16_t cols, std::int16_t lines, std::int16_t fillColour,
                  std::int16_t textColour, std::int16_t pattern, const char* text);

// Fills (x + 3, y + 3) to (x + w - 5, y + h - 5); lines of (w - 8) / 8 + 1 characters (at
// least one), 14 pixels apart from y + 5, starting at x + 4. Output stops after the last
// line whose characters end inside the rectangle; the first line is always written.
void putBoxText(std::int16_t x, std::int16_t y, std::int16_t w, std::int16_t h, std::int16_t fillColour,
                std::int16_t textColour, std::int16_t pattern, const char* text);

}  // namespace ui
