#pragma once
// Writes the glyph tables as the C++ source of the glyphs library.

#include <string>

#include "table_builder.h"

namespace fontconv {

struct SourceTables {
  std::string origin;   // where the glyphs came from, for the file's heading
  GlyphTable glyphs8;   // glyphs::glyphTable
  GlyphTable quizFont;  // glyphs::quizFontLower and glyphs::quizFontUpper
};

std::string glyphTablesSource(const SourceTables& tables);

}  // namespace fontconv
