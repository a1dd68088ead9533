/*
 * Checks how a table of 8-byte glyphs is built from a font and a list of characters by code. The
 * font's own glyph is used where there is one, a drawn glyph of the same height otherwise, and a
 * character with neither makes the build fail. A font with a single glyph keeps the expected bytes
 * easy to follow.
 */
#include <gtest/gtest.h>

#include "drawn_glyphs.h"
#include "table_builder.h"

namespace {

fontconv::PsfFont fontWithA() {
  fontconv::PsfFont font;
  font.width = 8;
  font.height = 8;
  font.bytesPerRow = 1;
  font.bitmaps = {0x18, 0x24, 0x42, 0x7E, 0x42, 0x42, 0x42, 0x00};
  font.glyphOf[U'A'] = 0;
  return font;
}

TEST(TableBuilder, PlacesFontGlyphsAndDrawnGlyphsByCode) {
  fontconv::CodeTable codes{};
  codes[65] = U'A';
  // One character may stand at several codes; its rows are copied to both, bytes 520 to 527 and
  // 528 to 535.
  codes[66] = U'A';
  codes[16] = U'►';
  std::string error;
  const auto table = fontconv::buildTable(fontWithA(), codes, &error);
  ASSERT_TRUE(table) << error;
  EXPECT_EQ(std::vector(table->bytes.begin() + 65 * 8, table->bytes.begin() + 66 * 8), fontWithA().bitmaps);
  EXPECT_EQ(std::vector(table->bytes.begin() + 66 * 8, table->bytes.begin() + 67 * 8), fontWithA().bitmaps);
  EXPECT_EQ(std::vector(table->bytes.begin() + 16 * 8, table->bytes.begin() + 17 * 8),
            fontconv::bitmapOf(fontconv::drawnGlyphs(8)[0]));
  EXPECT_EQ(table->drawn, std::vector<char32_t>{U'►'});
  // A code left at zero in the list is no missing character: its rows stay blank.
  EXPECT_EQ(table->bytes[0], 0);
}

TEST(TableBuilder, NamesEveryCharacterWithoutAGlyph) {
  fontconv::CodeTable codes{};
  codes[65] = U'A';
  codes[200] = U'Ж';
  codes[201] = U'ж';
  std::string error;
  EXPECT_FALSE(fontconv::buildTable(fontWithA(), codes, &error));
  // The build gathers the missing characters before it fails, so one run names both.
  EXPECT_EQ(error, "no glyph in the font and none drawn for U+0416 (code 200), U+0436 (code 201)");
}

TEST(TableBuilder, DrawnGlyphsServeOnlyTheirOwnHeight) {
  fontconv::PsfFont tall = fontWithA();
  tall.height = 4;  // two glyphs of four rows
  fontconv::CodeTable codes{};
  codes[16] = U'►';
  std::string error;
  EXPECT_FALSE(fontconv::buildTable(tall, codes, &error));
  EXPECT_NE(error.find("U+25BA"), std::string::npos);
}

// The code list is empty, so no missing glyph can be the cause of the refusal.
TEST(TableBuilder, RefusesFontsThatAreNotEightPixelsWide) {
  fontconv::PsfFont wide = fontWithA();
  wide.width = 9;
  std::string error;
  EXPECT_FALSE(fontconv::buildTable(wide, fontconv::CodeTable{}, &error));
  EXPECT_EQ(error, "the font is not 8 pixels wide");
}

}  // namespace
