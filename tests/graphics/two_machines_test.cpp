// The drawing layers draw on the machine their reset gave, not on whichever machine runs:
// two machines side by side, each drawn on in turn.
#include <gtest/gtest.h>

#include "platform/glyphs/glyph_table.h"
#include "platform/glyphs/glyph_vectors.h"
#include "platform/graphics/graphics.h"
#include "platform/machine/machine.h"
#include "platform/ygraphics/ygraphics.h"
#include "support/headless_machine.h"

namespace {

void drawBarOn(machine::Machine& target, int colour) {
  graphics::resetState(target);
  graphics::registerfarbgidriver(graphics::egavgaDriver);
  int driver = graphics::EGA, mode = graphics::EGAHI;
  graphics::initgraph(&driver, &mode, "");
  graphics::setfillstyle(graphics::SOLID_FILL, colour);
  graphics::bar(10, 10, 19, 19);
}

TEST(TwoMachines, EachLayerDrawsOnTheMachineItWasGiven) {
  support::HeadlessMachine first;
  support::HeadlessMachine second;  // the running machine from here on
  drawBarOn(first.machine(), 4);
  drawBarOn(second.machine(), 2);
  EXPECT_EQ(first.pixel(0, 15, 15), 4);
  EXPECT_EQ(second.pixel(0, 15, 15), 2);

  ygraphics::resetState(first.machine());
  ygraphics::open();  // clears the first machine's pages only
  ygraphics::fillBox(9, ygraphics::Mode::Replace, {100, 100, 109, 109});
  EXPECT_EQ(first.pixel(0, 15, 15), 0);
  EXPECT_EQ(first.pixel(0, 105, 349 - 105), 9);
  EXPECT_EQ(second.pixel(0, 15, 15), 2);
  EXPECT_EQ(second.pixel(0, 105, 349 - 105), 0);

  const void* secondGlyphs = second.machine().vector(machine::vector::UpperGlyphs).data;
  glyphs::resetState(first.machine());
  glyphs::installGlyphTables();
  EXPECT_EQ(first.machine().vector(machine::vector::UpperGlyphs).data, glyphs::glyphTable + glyphs::kUpperHalfOffset);
  EXPECT_EQ(second.machine().vector(machine::vector::UpperGlyphs).data, secondGlyphs);
}

}  // namespace
