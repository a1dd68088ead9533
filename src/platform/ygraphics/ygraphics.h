#pragma once
// The test program's drawing layer. Coordinates run from the bottom-left corner of the
// screen, y upwards: x 0..639, y 0..349; a rectangle is its lower-left and upper-right
// corners, both inclusive. It draws on the machine's two EGA pages through the graphics
// controller: every operation sets the controller's write function for its mode and leaves
// it set, so after an exclusive-or fill every writer of video memory (the picture toolkit
// too) combines by exclusive-or until register 3 is set back. Everything is clipped to the
// screen. Results are never tested by callers.

#include <cstdint>
#include <string_view>

namespace machine {
class Machine;
}

namespace ygraphics {

inline constexpr int kWidth = 640;
inline constexpr int kHeight = 350;

struct Box {
  int x1, y1, x2, y2;
};
inline constexpr Box kWholeScreen{0, 0, kWidth - 1, kHeight - 1};

enum class Mode { Replace, Xor };

// Glyphs 0-127 in one table and 128-255 in another, one byte a pixel row from the top row
// down, bit 7 the leftmost pixel; `box` is the character cell, whose width is also the
// distance from one character to the next.
struct Font {
  const std::uint8_t* lower = nullptr;
  const std::uint8_t* upper = nullptr;
  Box box{};
  int format = 0;  // kBitmapFont for tables laid out as above; other fonts draw nothing
};
inline constexpr int kBitmapFont = 3;

// Enters the EGA 640 x 350 16-colour mode with both pages cleared; the layer starts with
// page 0 active and without a font.
void open();
// The exit routine: back to the text mode, video memory kept. Nothing when not open.
void close();
// As a program finds the layer when it starts, drawing on the machine given: not open,
// page 0, no font.
void resetState(machine::Machine& machine);

Font font();
void setFont(const Font& font);
void setActivePage(int page);

void fillBox(int colour, Mode mode, const Box& box);
// A one-pixel solid outline, in replace mode.
void drawBox(int colour, const Box& box);
// Only the set pixels of a glyph are drawn, in replace mode; the cell's lower-left corner
// is at (x, y).
void drawChar(int colour, int x, int y, unsigned char character);
void drawString(int colour, int x, int y, std::string_view text);

// Copies a rectangle of one page to another page, its lower-left corner to (x, y).
void copyBox(int fromPage, const Box& box, int toPage, int x, int y);

}  // namespace ygraphics
