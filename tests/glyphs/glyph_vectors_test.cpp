/*
 * Checks that installing the glyph tables redirects two interrupt vectors and that restoring gives
 * back the values they had before. The fixture first sets both vectors to known pointers into its
 * own buffer, so that a restored value can be told from an installed one. The tests then vary the
 * order and number of install and restore calls.
 */
#include <gtest/gtest.h>

#include "platform/glyphs/glyph_table.h"
#include "platform/glyphs/glyph_vectors.h"
#include "support/headless_machine.h"

namespace {

using machine::InterruptVector;
namespace vector = machine::vector;

class GlyphVectorsTest : public ::testing::Test {
 protected:
  GlyphVectorsTest() {
    pc().setVector(vector::UpperGlyphs, upperBefore);
    pc().setVector(vector::Glyphs, allBefore);
  }

  machine::Machine& pc() { return machine_.machine(); }

  support::HeadlessMachine machine_;
  std::uint8_t someTable[2048] = {};
  // Declared before the two vectors that point into it; 1024 is 128 glyphs of 8 bytes, the same
  // offset the installed upper vector has.
  InterruptVector upperBefore{nullptr, nullptr, someTable + 1024};
  InterruptVector allBefore{nullptr, nullptr, someTable};
};

TEST_F(GlyphVectorsTest, InstallPointsBothVectorsIntoTheGlyphTable) {
  glyphs::installGlyphTables();
  EXPECT_EQ(pc().vector(vector::Glyphs).data, glyphs::glyphTable);
  EXPECT_EQ(pc().vector(vector::UpperGlyphs).data, glyphs::glyphTable + 1024);
}

TEST_F(GlyphVectorsTest, RestorePutsBackBothVectors) {
  glyphs::installGlyphTables();
  glyphs::restoreGlyphTables();
  EXPECT_EQ(pc().vector(vector::Glyphs), allBefore);
  EXPECT_EQ(pc().vector(vector::UpperGlyphs), upperBefore);
}

// If the second install saved again, it would save the installed pointers, and the restore would
// bring those back.
TEST_F(GlyphVectorsTest, InstallingTwiceKeepsTheVectorsSavedFirst) {
  glyphs::installGlyphTables();
  glyphs::installGlyphTables();
  glyphs::restoreGlyphTables();
  EXPECT_EQ(pc().vector(vector::Glyphs), allBefore);
  EXPECT_EQ(pc().vector(vector::UpperGlyphs), upperBefore);
}

TEST_F(GlyphVectorsTest, RestoreWithoutInstallChangesNothing) {
  glyphs::installGlyphTables();
  glyphs::restoreGlyphTables();
  const InterruptVector later{nullptr, nullptr, someTable + 8};
  // Changed after the restore, so a second restore that wrote the old values again would show
  // here.
  pc().setVector(vector::UpperGlyphs, later);
  glyphs::restoreGlyphTables();
  EXPECT_EQ(pc().vector(vector::UpperGlyphs), later);
  EXPECT_EQ(pc().vector(vector::Glyphs), allBefore);
}

}  // namespace
