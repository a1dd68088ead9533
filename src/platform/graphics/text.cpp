// Text in the 8 x 8 font.

#include "platform/glyphs/glyph_table.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/layer_state.h"
#include "platform/machine/machine.h"

namespace graphics {
namespace {

constexpr int kCell = 8;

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
  const auto colour = static_cast<std::uint8_t>(detail::layer().settings.colour);
  machine::Video& video = detail::video();
  const int page = detail::layer().settings.activePage;
  for (long long left = x; *text && left < machine::kScreenWidth; ++text, left += kCell) {
    const std::uint8_t* glyph = glyphOf(static_cast<std::uint8_t>(*text));
    if (!glyph || left + kCell <= 0) continue;
    for (int row = 0; row < kCell; ++row)
      for (int column = 0; column < kCell; ++column)
        if (glyph[row] & (0x80 >> column))
          video.writePixel(page, left + column, 0LL + y + row, colour, machine::WriteFunction::Replace);
  }
}

}  // namespace graphics
