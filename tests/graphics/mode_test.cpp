/*
 * Checks how the graphics layer enters, resets and leaves graphics mode, and how it keeps its
 * settings, error code and pages. The fixture cases start with graphics mode already on. Calls go
 * through the library's functions, and results are read back through graphresult and the getters
 * or straight from the page memory by pixel(page, x, y). The last two cases use no fixture, since
 * they are about registering the driver that initgraph needs.
 */
#include <gtest/gtest.h>

#include "graphics_fixture.h"

namespace graphics_test {
namespace {

using namespace graphics;

TEST_F(GraphicsTest, InitgraphEntersGraphicsModeWithDefaults) {
  EXPECT_EQ(graphresult(), grOk);
  EXPECT_EQ(machine_.machine().video().mode(), machine::VideoMode::Graphics);
  EXPECT_EQ(getgraphmode(), EGAHI);
  EXPECT_EQ(getcolor(), 15);
  EXPECT_EQ(getactivepage(), 0);
  bar(10, 10, 12, 12);  // default fill: solid white
  EXPECT_EQ(pixel(0, 11, 11), 15);
}

TEST_F(GraphicsTest, DetectChoosesTheEgaHighMode) {
  int driver = DETECT, mode = 0;
  initgraph(&driver, &mode, "");
  EXPECT_EQ(graphresult(), grOk);
  EXPECT_EQ(driver, EGA);
  EXPECT_EQ(mode, EGAHI);
}

TEST_F(GraphicsTest, SetgraphmodeClearsBothPagesAndResetsTheSettings) {
  scribble(0);
  scribble(1);
  setcolor(4);
  setfillstyle(LTBKSLASH_FILL, 2);
  setwritemode(XOR_PUT);
  setlinestyle(USERBIT_LINE, 0x0F0F, NORM_WIDTH);
  setactivepage(1);

  setgraphmode(getgraphmode());

  EXPECT_EQ(graphresult(), grOk);
  for (int p = 0; p < 2; ++p)
    for (auto [x, y] : {std::pair{0, 0}, {639, 0}, {0, 349}, {639, 349}, {320, 175}}) EXPECT_EQ(pixel(p, x, y), 0);
  EXPECT_EQ(getcolor(), 15);
  EXPECT_EQ(getactivepage(), 0);
  // A surviving XOR mode would erase the line on the second pass (15 ^ 15 = 0), and a surviving
  // 0x0F0F style would leave gaps in these sixteen pixels.
  line(0, 5, 15, 5);  // copy mode, solid: drawing twice leaves the line
  line(0, 5, 15, 5);
  for (int x = 0; x <= 15; ++x) EXPECT_EQ(pixel(0, x, 5), 15) << x;
  bar(20, 20, 27, 27);  // solid white fill again
  // The old fill could give only 2 or 0 here.
  EXPECT_EQ(pixel(0, 21, 20), 15);
  EXPECT_EQ(pixel(1, 21, 20), 0);
}

// The refusal has to come before any clearing, so the pixel survives.
TEST_F(GraphicsTest, SetgraphmodeRefusesAnotherMode) {
  putpixel(1, 1, 4);
  setgraphmode(0);
  EXPECT_EQ(graphresult(), grInvalidMode);
  EXPECT_EQ(pixel(0, 1, 1), 4);
}

TEST_F(GraphicsTest, ClosegraphReturnsToTextModeKeepingThePixels) {
  putpixel(100, 100, 4);
  closegraph();
  EXPECT_EQ(machine_.machine().video().mode(), machine::VideoMode::Text);
  EXPECT_EQ(pixel(0, 100, 100), 4);
  // With graphics closed, getgraphmode returns the error code in place of a mode number.
  EXPECT_EQ(getgraphmode(), grNoInitGraph);
  setgraphmode(EGAHI);
  EXPECT_EQ(graphresult(), grNoInitGraph);
  EXPECT_EQ(machine_.machine().video().mode(), machine::VideoMode::Text);
}

TEST_F(GraphicsTest, GraphresultIsResetWhenRead) {
  setfillstyle(12, 1);
  EXPECT_EQ(graphresult(), grError);
  EXPECT_EQ(graphresult(), grOk);
}

// Each bad call must change nothing at all: setfillstyle(-1, 3) may not even take over its valid
// colour, so the bar still comes out in 2.
TEST_F(GraphicsTest, InvalidSettingsLeaveTheOldOnes) {
  setfillstyle(SOLID_FILL, 2);
  setfillstyle(-1, 3);
  setactivepage(2);
  setwritemode(7);
  setlinestyle(1, 0, NORM_WIDTH);
  EXPECT_EQ(getactivepage(), 0);
  bar(0, 0, 0, 0);
  EXPECT_EQ(pixel(0, 0, 0), 2);
  line(5, 5, 5, 5);
  line(5, 5, 5, 5);
  EXPECT_EQ(pixel(0, 5, 5), 15);  // still copy mode, still solid
}

TEST_F(GraphicsTest, ColoursAreReadBackAsPaletteIndices) {
  setcolor(9);
  EXPECT_EQ(getcolor(), 9);
  // Only the low four bits count: 0x1C gives 12 and, below, 0x25 gives 5.
  setcolor(0x1C);
  EXPECT_EQ(getcolor(), 12);
  putpixel(3, 3, 0x25);
  EXPECT_EQ(getpixel(3, 3), 5);
}

TEST_F(GraphicsTest, PagesAreDrawnSeparately) {
  setactivepage(1);
  putpixel(7, 8, 6);
  EXPECT_EQ(getpixel(7, 8), 6);
  EXPECT_EQ(pixel(1, 7, 8), 6);
  EXPECT_EQ(pixel(0, 7, 8), 0);
  setvisualpage(0);
  EXPECT_EQ(graphresult(), grOk);
}

TEST(RegisterDriver, OnlyTheCarriedDriverIsAccepted) {
  static const unsigned char other[] = "another driver";
  EXPECT_EQ(registerfarbgidriver(other), grInvalidDriver);
  EXPECT_EQ(registerfarbgidriver(egavgaDriver), EGA);
}

TEST(UnregisteredDriver, InitgraphFindsNoDriverAndLeavesTheScreen) {
  support::HeadlessMachine machine;
  machine.machine().video().page(0)[10][10] = 4;
  int driver = EGA, mode = EGAHI;

  initgraph(&driver, &mode, "");

  EXPECT_EQ(graphresult(), grFileNotFound);
  EXPECT_EQ(machine.machine().video().mode(), machine::VideoMode::Text);
  EXPECT_EQ(machine.pixel(0, 10, 10), 4);

  registerfarbgidriver(egavgaDriver);
  // The same variables go in again, so the failed call must have left them usable.
  initgraph(&driver, &mode, "");
  EXPECT_EQ(graphresult(), grOk);
  EXPECT_EQ(machine.machine().video().mode(), machine::VideoMode::Graphics);
  EXPECT_EQ(machine.pixel(0, 10, 10), 0);
}

}  // namespace
}  // namespace graphics_test
