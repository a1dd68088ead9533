/*
 * Lays out 256 glyphs in code order for one font size. For each code buildTable takes the font's
 * glyph for the character, else a drawn one with the right number of rows, and otherwise notes the
 * character as missing. One missing character is enough to give no table.
 */
#include "table_builder.h"

#include <algorithm>
#include <cstdio>

#include "drawn_glyphs.h"

namespace fontconv {
namespace {

std::string describe(char32_t c, int code) {
  char text[48];
  std::snprintf(text, sizeof text, "U+%04X (code %d)", static_cast<unsigned>(c), code);
  return text;
}

}  // namespace

std::optional<GlyphTable> buildTable(const PsfFont& font, const CodeTable& codes, std::string* error) {
  // At 8 pixels wide a row is one byte, so a glyph is exactly height bytes and fills one cell.
  if (font.width != 8) {
    if (error) *error = "the font is not 8 pixels wide";
    return std::nullopt;
  }
  GlyphTable table;
  table.height = font.height;
  table.bytes.assign(256 * static_cast<std::size_t>(font.height), 0);
  const auto drawn = drawnGlyphs(font.height);
  std::string missing;
  for (int code = 0; code < 256; ++code) {
    const char32_t c = codes[code];
    // The cell keeps the zeros assigned above.
    if (c == 0) continue;
    auto* cell = table.bytes.data() + code * font.height;
    if (auto found = font.glyphOf.find(c); found != font.glyphOf.end()) {
      const auto glyph = font.glyph(found->second);
      std::copy(glyph.begin(), glyph.end(), cell);
    } else if (auto ours =
                   std::find_if(drawn.begin(), drawn.end(), [c](const DrawnGlyph& g) { return g.character == c; });
               ours != drawn.end() && static_cast<int>(ours->rows.size()) == font.height) {
      const auto bitmap = bitmapOf(*ours);
      std::copy(bitmap.begin(), bitmap.end(), cell);
      if (std::find(table.drawn.begin(), table.drawn.end(), c) == table.drawn.end()) table.drawn.push_back(c);
    } else {
      missing += (missing.empty() ? "" : ", ") + describe(c, code);
    }
  }
  // Reported after the loop, so the message names every missing character at once.
  if (!missing.empty()) {
    if (error) *error = "no glyph in the font and none drawn for " + missing;
    return std::nullopt;
  }
  return table;
}

}  // namespace fontconv
