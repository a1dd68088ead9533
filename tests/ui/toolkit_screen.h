#pragma once
// A headless machine in the replay program's graphics mode, for checking the screen
// toolkit's drawings at exact pixels.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "support/headless_machine.h"
#include "support/png_reader.h"

namespace uitest {

class ToolkitScreen : public support::HeadlessMachine {
 public:
  // Graphics mode with the program's glyph tables, display type and dial transfer buffer,
  // the toolkit's buffers fresh.
  explicit ToolkitScreen(std::string_view keyScript = "");

  // Fills a rectangle of page 0 directly, bypassing the drawing layer.
  void paint(int left, int top, int right, int bottom, std::uint8_t colour);
  // Every pixel of page 0 inside the rectangle has the colour.
  bool allOf(int left, int top, int right, int bottom, std::uint8_t colour) const;
  // Page 0, row by row.
  std::vector<std::uint8_t> page0() const;
  // Where page 0 differs from an earlier copy and how many pixels do; empty when alike.
  std::string differenceFrom(const std::vector<std::uint8_t>& earlier) const;
  // No pixel of page 0 inside the rectangle has the colour.
  bool noneOf(int left, int top, int right, int bottom, std::uint8_t colour) const;
};

// Checks that the text stands on page 0 with its top-left corner at (x, y): the pixels of
// its glyphs in the colour, the other pixels of its 8 x 8 cells in the background colour
// (not checked when background is negative). The glyphs are those that the drawing layer,
// reset onto a ToolkitScreen, draws on its page 1.
void expectText(const support::HeadlessMachine& m, int x, int y, const char* text, int colour, int background);
// The same on a screenshot of page 0.
void expectText(const support::Screenshot& shot, int x, int y, const char* text, int colour, int background);
// A screenshot that the key script wrote.
support::Screenshot readShot(const char* file);

}  // namespace uitest
