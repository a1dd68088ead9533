// Text in the 8 x 8 font.

#include <array>
#include <cstdint>
#include <cstring>

#include "platform/glyphs/glyph_table.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/layer_state.h"
#include "platform/machine/machine.h"

namespace graphics {
namespace {

constexpr int kCell = 8;

// For each glyph row, the bytes of its eight pixels that are set, as one word in memory order.
constexpr std::array<std::uint64_t, 256> kRowMasks = [] {
  std::array<std::uint64_t, 256> masks{};
  for (int row = 0; row < 256; ++row)
    for (int column = 0; column < kCell; ++column)
      if (row & (0x80 >> column)) masks[row] |= std::uint64_t{0xFF} << (8 * column);
  return masks;
}();

// Codes 0-127 come with the layer; 128-255 from wherever vector 1Fh points now.
const std::uint8_t* glyphOf(std::uint8_t code) {
  if (code < 128) return glyphs::glyphTable + code * kCell;
  const auto* upper =
      static_cast<const std::uint8_t*>(detail::drawingMachine().vector(machine::vector::UpperGlyphs).data);
  return upper ? upper + (code - 128) * kCell : nullptr;
}

}  // namespace

void outtextxy(int x, int y, const char* text) {
  if (!text) return;
  const auto colour = static_cast<std::uint8_t>(detail::layer().settings.colour & 0x0F);
  const std::uint64_t colours = 0x0101010101010101ULL * colour;
  machine::Page& page = detail::drawingPage();
  for (long long left = x; *text && left < machine::kScreenWidth; ++text, left += kCell) {
    const std::uint8_t* glyph = glyphOf(static_cast<std::uint8_t>(*text));
    if (!glyph || left + kCell <= 0) continue;
    const bool whole = left >= 0 && left + kCell <= machine::kScreenWidth;
    for (int row = 0; row < kCell; ++row) {
      const long long top = 0LL + y + row;
      if (top < 0 || top >= machine::kScreenHeight || glyph[row] == 0) continue;
      if (whole) {
        // The row's eight pixels at once: the set ones take the colour.
        std::uint64_t pixels;
        std::memcpy(&pixels, page[top] + left, kCell);
        const std::uint64_t mask = kRowMasks[glyph[row]];
        pixels = (pixels & ~mask) | (colours & mask);
        std::memcpy(page[top] + left, &pixels, kCell);
        continue;
      }
      for (int column = 0; column < kCell; ++column)
        if (glyph[row] & (0x80 >> column) && machine::Video::onScreen(left + column, top))
          page[top][left + column] = colour;
    }
  }
}

}  // namespace graphics
