#pragma once
// Builds a glyph table in code order from a console font, taking the characters the
// font lacks from our drawn glyphs.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "code_tables.h"
#include "psf_font.h"

namespace fontconv {

struct GlyphTable {
  int height = 0;
  std::vector<std::uint8_t> bytes;  // 256 glyphs of height bytes
  std::vector<char32_t> drawn;      // the characters that came from our drawn glyphs
};

// Nothing, with the characters missing in *error, when a code has no glyph in either.
std::optional<GlyphTable> buildTable(const PsfFont& font, const CodeTable& codes, std::string* error);

}  // namespace fontconv
