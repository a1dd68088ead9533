// The generated tables against the console fonts they were converted from.

#include <gtest/gtest.h>

#include <algorithm>
#include <span>

#include "drawn_glyphs.h"
#include "platform/glyphs/glyph_table.h"
#include "psf_font.h"

namespace {

// Compares sampled codes of the generated 8-row glyph table and 16-row quiz font with the console
// fonts or the drawn glyphs. The tests load a font here, look up the expected rows by character,
// cut the table's rows out by code and match the two byte for byte. A font that cannot be read or
// parsed fails the test at once, yet an empty font is returned, so the lookups that follow find
// nothing and are reported as mismatches instead of crashing.
fontconv::PsfFont loadFont(const char* name) {
  std::string error;
  auto bytes = fontconv::readMaybeGzipped(std::string(TEV_CONSOLE_FONT_DIR "/") + name, 1 << 20, &error);
  EXPECT_TRUE(bytes) << error;
  auto font = bytes ? fontconv::parsePsf(*bytes, &error) : std::nullopt;
  EXPECT_TRUE(font) << error;
  return font ? *font : fontconv::PsfFont{};
}

// An empty span means the font has no glyph for the character; same() then reports a mismatch.
std::span<const std::uint8_t> fontGlyph(const fontconv::PsfFont& font, char32_t c) {
  const auto found = font.glyphOf.find(c);
  return found == font.glyphOf.end() ? std::span<const std::uint8_t>{} : font.glyph(found->second);
}

// Returns the rows by value, since the list of drawn glyphs is gone when the loop ends. The result
// is empty when nothing is drawn for the character at this height.
std::vector<std::uint8_t> drawnGlyph(int height, char32_t c) {
  for (const auto& glyph : fontconv::drawnGlyphs(height))
    if (glyph.character == c) return fontconv::bitmapOf(glyph);
  return {};
}

// Two empty spans would compare equal, so an empty first one is refused. An empty second one fails
// on its length.
bool same(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b) {
  return !a.empty() && std::equal(a.begin(), a.end(), b.begin(), b.end());
}

// Eight bytes per code: 'A' (65) starts at byte 520.
std::span<const std::uint8_t> tableGlyph(int code) { return std::span(glyphs::glyphTable).subspan(code * 8, 8); }
// The quiz font lies in two arrays split at code 128, 16 bytes per glyph: code 219 is in the upper
// one at (219 - 128) * 16 = 1456.
std::span<const std::uint8_t> quizGlyph(int code) {
  return code < 128 ? std::span(glyphs::quizFontLower).subspan(code * 16, 16)
                    : std::span(glyphs::quizFontUpper).subspan((code - 128) * 16, 16);
}

struct Entry {
  int code;
  char32_t character;
};

TEST(GlyphTable, HoldsTheFontsGlyphsInItsCodeOrder) {
  const auto font = loadFont("FullCyrSlav-VGA8.psf.gz");
  const Entry entries[] = {{0x01, U'☺'}, {0x1E, U'▲'}, {'A', U'A'},  {'~', U'~'},  {0x7F, U'⌂'},
                           {0x80, U'А'}, {0x9F, U'Я'}, {0xA0, U'а'}, {0xAF, U'п'}, {0xB0, U'░'},
                           {0xC5, U'┼'}, {0xDB, U'█'}, {0xDF, U'▀'}, {0xE0, U'р'}, {0xEF, U'я'},
                           {0xF1, U'±'}, {0xF8, U'°'}, {0xFC, U'ⁿ'}, {0xFD, U'²'}, {0xFE, U'■'}};
  for (const auto& e : entries) EXPECT_TRUE(same(tableGlyph(e.code), fontGlyph(font, e.character))) << e.code;
}

TEST(GlyphTable, TakesWhatTheFontLacksFromOurDrawnGlyphs) {
  EXPECT_TRUE(same(tableGlyph(0x10), drawnGlyph(8, U'►')));
  EXPECT_TRUE(same(tableGlyph(0x11), drawnGlyph(8, U'◄')));
  EXPECT_TRUE(same(tableGlyph(0xF0), drawnGlyph(8, U'≡')));
}

TEST(GlyphTable, BlankCodes) {
  for (int code : {0x00, 0x20, 0xFF})
    EXPECT_TRUE(std::ranges::all_of(tableGlyph(code), [](std::uint8_t row) { return row == 0; })) << code;
}

TEST(QuizFont, HoldsCodePage866) {
  const auto font = loadFont("FullCyrSlav-VGA16.psf.gz");
  const Entry entries[] = {{0x03, U'♥'}, {'Q', U'Q'},  {0x80, U'А'}, {0xA0, U'а'}, {0xB3, U'│'},
                           {0xC9, U'╔'}, {0xE0, U'р'}, {0xF0, U'Ё'}, {0xF1, U'ё'}, {0xF2, U'Є'},
                           {0xF6, U'Ў'}, {0xFC, U'№'}, {0xFD, U'¤'}, {0xFE, U'■'}};
  for (const auto& e : entries) EXPECT_TRUE(same(quizGlyph(e.code), fontGlyph(font, e.character))) << e.code;
  EXPECT_TRUE(same(quizGlyph(0x10), drawnGlyph(16, U'►')));
  EXPECT_TRUE(same(quizGlyph(0x11), drawnGlyph(16, U'◄')));
}

TEST(QuizFont, FullBlockFillsTheWholeCell) {
  EXPECT_TRUE(std::ranges::all_of(quizGlyph(219), [](std::uint8_t row) { return row == 0xFF; }));
}

}  // namespace
