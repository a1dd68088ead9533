// fontconv FONT8 FONT16 OUTPUT: converts two console fonts (PSF, gzipped or not) into the
// C++ source of the glyph tables: the replay program's 8 x 8 table and the test program's
// 8 x 16 font. Fails, naming the characters, when a glyph is missing.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "code_tables.h"
#include "psf_font.h"
#include "source_writer.h"
#include "table_builder.h"

namespace {

constexpr std::size_t kMaxFontFile = 1 << 20;
constexpr int kFullBlock = 219;

int failed(const std::string& what, const std::string& why) {
  std::fprintf(stderr, "fontconv: %s: %s\n", what.c_str(), why.c_str());
  return 1;
}

std::optional<fontconv::GlyphTable> convert(const std::string& path, int height, const fontconv::CodeTable& codes,
                                            std::string* error) {
  auto file = fontconv::readMaybeGzipped(path, kMaxFontFile, error);
  if (!file) return std::nullopt;
  auto font = fontconv::parsePsf(*file, error);
  if (!font) return std::nullopt;
  if (font->height != height) {
    *error = "glyphs are " + std::to_string(font->height) + " rows high, not " + std::to_string(height);
    return std::nullopt;
  }
  return fontconv::buildTable(*font, codes, error);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fputs("usage: fontconv FONT8 FONT16 OUTPUT\n", stderr);
    return 2;
  }
  const std::string font8 = argv[1], font16 = argv[2], output = argv[3];
  std::string error;
  auto glyphs8 = convert(font8, 8, fontconv::glyphTableCodes(), &error);
  if (!glyphs8) return failed(font8, error);
  auto quizFont = convert(font16, 16, fontconv::quizFontCodes(), &error);
  if (!quizFont) return failed(font16, error);
  // The test program erases areas with this glyph, so it must cover its cell.
  const auto block = quizFont->bytes.begin() + kFullBlock * 16;
  if (!std::all_of(block, block + 16, [](std::uint8_t row) { return row == 0xFF; }))
    return failed(font16, "glyph 219 does not fill the 8 x 16 cell");

  const std::string origin =
      std::filesystem::path(font8).filename().string() + " and " + std::filesystem::path(font16).filename().string();
  const std::string source = fontconv::glyphTablesSource({origin, std::move(*glyphs8), std::move(*quizFont)});
  const std::string partial = output + ".part";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out << source;
    if (!out.flush()) return failed(partial, "cannot write");
  }
  std::error_code renameError;
  std::filesystem::rename(partial, output, renameError);
  if (renameError) return failed(output, renameError.message());
  return 0;
}
