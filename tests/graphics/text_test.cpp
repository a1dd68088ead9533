/*
 * Checks that outtextxy draws characters from the right glyph source and on the active page. Codes
 * below 0x80 come from the layer's own table, while the upper ones are found through an interrupt
 * vector that installGlyphTables sets. TextTest compares each cell with glyphTable bit by bit.
 */
#include <gtest/gtest.h>

#include "graphics_fixture.h"
#include "platform/glyphs/glyph_table.h"
#include "platform/glyphs/glyph_vectors.h"
#include "platform/machine/machine.h"

namespace graphics_test {
namespace {

using namespace graphics;

class TextTest : public GraphicsTest {
 protected:
  // Every pixel of the cell at (x, y) shows the glyph: set bits in the colour, the rest as before.
  void expectGlyph(int x, int y, unsigned char code, int colour, int background) {
    // A glyph is eight bytes, one for each row from the top, so 'A' (65) starts at byte 520.
    const std::uint8_t* glyph = glyphs::glyphTable + code * 8;
    for (int row = 0; row < 8; ++row)
      for (int column = 0; column < 8; ++column)
        EXPECT_EQ(pixel(0, x + column, y + row), glyph[row] & (0x80 >> column) ? colour : background)
            << "code " << int{code} << " row " << row << " column " << column;
  }

  // Colour 1 lets expectGlyph tell a clear bit that leaves the page alone from one that writes 0.
  void paintBackground() {
    setfillstyle(SOLID_FILL, 1);
    bar(0, 0, 200, 50);
  }
};

TEST_F(TextTest, LowerCodesComeFromTheLayersOwnTable) {
  paintBackground();
  setcolor(14);
  outtextxy(16, 20, "A\x01z");
  expectGlyph(16, 20, 'A', 14, 1);
  expectGlyph(24, 20, 0x01, 14, 1);
  expectGlyph(32, 20, 'z', 14, 1);
}

TEST_F(TextTest, UpperCodesDrawNothingBeforeTheGlyphTablesAreInstalled) {
  const auto before = copyOf(0);
  outtextxy(0, 0, "\x80\xA0\xE0\xF0");
  EXPECT_EQ(changedPixels(0, before), 0);
}

TEST_F(TextTest, UpperCodesComeFromTheInstalledTable) {
  glyphs::installGlyphTables();
  paintBackground();
  setcolor(10);
  outtextxy(8, 8, "\x80\xA0\xE0\xF0");  // А а р ≡
  expectGlyph(8, 8, 0x80, 10, 1);
  expectGlyph(16, 8, 0xA0, 10, 1);
  expectGlyph(24, 8, 0xE0, 10, 1);
  expectGlyph(32, 8, 0xF0, 10, 1);
}

TEST_F(TextTest, UpperCodesFollowVector1FhEachTime) {
  glyphs::installGlyphTables();
  machine::InterruptVector none{};
  // An empty vector must silence the upper codes even after installation, while 'A' below still
  // appears.
  machine_.machine().setVector(machine::vector::UpperGlyphs, none);
  const auto before = copyOf(0);
  outtextxy(0, 0, "\x80");
  EXPECT_EQ(changedPixels(0, before), 0);
  outtextxy(0, 0, "A");
  expectGlyph(0, 0, 'A', 15, 0);
}

TEST_F(TextTest, TextGoesToTheActivePage) {
  setactivepage(1);
  outtextxy(0, 0, "H");
  // Either of the first two columns will do, so the glyph's exact left edge does not matter.
  EXPECT_NE(pixel(1, 0, 1) | pixel(1, 1, 1), 0);
  EXPECT_EQ(changedPixels(0), 0);
}

}  // namespace
}  // namespace graphics_test
