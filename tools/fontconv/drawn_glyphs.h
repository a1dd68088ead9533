#pragma once
// The glyphs we draw ourselves, for the characters the console fonts lack.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace fontconv {

struct DrawnGlyph {
  char32_t character;
  std::span<const std::string_view> rows;  // top down, '#' a set pixel, 8 columns
};

// The glyphs drawn for a cell of the given height.
std::span<const DrawnGlyph> drawnGlyphs(int height);

// A drawn glyph's rows as bytes, bit 7 leftmost.
std::vector<std::uint8_t> bitmapOf(const DrawnGlyph& glyph);

}  // namespace fontconv
