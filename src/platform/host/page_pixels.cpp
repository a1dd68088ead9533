/*
 * Draws a graphics page or a text screen into the caller's buffer of 32-bit pixels, passing each
 * colour number through the lookup. Rows are stepped by pitch, which counts bytes and not pixels,
 * hence the byte pointer recast on each row.
 */
#include "platform/host/page_pixels.h"

#include "platform/glyphs/glyph_table.h"

namespace host {

void convertPage(const machine::Page& page, const PixelLookup& lookup, void* pixels, int pitch) {
  auto* row = static_cast<std::uint8_t*>(pixels);
  for (int y = 0; y < machine::kScreenHeight; ++y, row += pitch) {
    auto* out = reinterpret_cast<std::uint32_t*>(row);
    const std::uint8_t* in = page[y];
    // The mask keeps the index in 0 to 15 whatever the page byte holds: 0x17 reads entry 7.
    for (int x = 0; x < machine::kScreenWidth; ++x) out[x] = lookup[in[x] & 0x0F];
  }
}

void convertText(const machine::TextScreen& text, const PixelLookup& lookup, void* pixels, int pitch) {
  constexpr std::uint8_t kForeground = 7, kBackground = 0;
  auto* row = static_cast<std::uint8_t*>(pixels);
  for (int y = 0; y < kTextHeight; ++y, row += pitch) {
    auto* out = reinterpret_cast<std::uint32_t*>(row);
    const int line = y % glyphs::kQuizGlyphHeight;
    for (int column = 0; column < machine::kTextColumns; ++column) {
      const std::uint8_t code = text.cells[y / glyphs::kQuizGlyphHeight][column];
      const std::uint8_t bits = code < 128 ? glyphs::quizFontLower[code * glyphs::kQuizGlyphHeight + line]
                                           : glyphs::quizFontUpper[(code - 128) * glyphs::kQuizGlyphHeight + line];
      for (int x = 0; x < 8; ++x) out[column * 8 + x] = lookup[(bits & (0x80 >> x)) ? kForeground : kBackground];
    }
  }
}

}  // namespace host
