/*
 * Checks the drawing library by what it leaves in a headless machine: pixels on the pages, the
 * video mode and the EGA write function. Each test gets its own machine, opened for graphics by
 * the fixture, draws through ygraphics calls and reads the result back from video memory. The
 * library counts y upwards while the machine counts rows down from the top, so library y is
 * machine row 349 - y. The write function outlasts the call that set it, so the order of calls
 * within a test matters.
 */
#include "platform/ygraphics/ygraphics.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "platform/machine/machine.h"
#include "platform/pcx/toolkit.h"
#include "support/headless_machine.h"
#include "support/temp_directory.h"

namespace {

using ygraphics::Mode;

class YGraphics : public ::testing::Test {
 protected:
  YGraphics() { ygraphics::open(); }

  // A pixel at library coordinates, y upwards.
  std::uint8_t at(int x, int y, int page = 0) const { return m_.pixel(page, x, 349 - y); }
  std::uint8_t writeFunctionRegister() {
    m_.machine().out(machine::port::GraphicsIndex, 3);
    return m_.machine().in(machine::port::GraphicsData);
  }

  support::HeadlessMachine m_;
};

TEST_F(YGraphics, RectanglesRunFromTheLowerLeftCornerBothCornersIncluded) {
  ygraphics::fillBox(8, Mode::Replace, {1, 15, 638, 335});
  EXPECT_EQ(m_.pixel(0, 1, 349 - 15), 8);
  EXPECT_EQ(m_.pixel(0, 638, 349 - 335), 8);
  // These four points lie one step beyond the left, bottom, right and top sides, so a box a pixel
  // too large on any side fails here.
  EXPECT_EQ(at(0, 15), 0);
  EXPECT_EQ(at(1, 14), 0);
  EXPECT_EQ(at(639, 335), 0);
  EXPECT_EQ(at(638, 336), 0);

  ygraphics::drawBox(15, {6, 39, 550, 331});
  EXPECT_EQ(at(6, 39), 15);
  EXPECT_EQ(at(550, 331), 15);
  EXPECT_EQ(at(300, 39), 15);
  EXPECT_EQ(at(6, 200), 15);
  EXPECT_EQ(at(7, 40), 8) << "an outline leaves the inside alone";
}

TEST_F(YGraphics, ExclusiveOrStaysInForceForLaterWritersUntilSetBack) {
  ygraphics::fillBox(15, Mode::Replace, {0, 0, 100, 100});
  ygraphics::fillBox(7, Mode::Xor, {10, 10, 20, 20});
  EXPECT_EQ(at(10, 10), 8);
  EXPECT_EQ(at(9, 10), 15);
  // 0x18 sets bits 3 and 4, which select exclusive or in the EGA's function register.
  EXPECT_EQ(writeFunctionRegister(), 0x18);

  // The picture toolkit writes through the controller: a snapshot shown back now combines.
  support::TempDirectory dir;
  pcx::selectDisplayType(pcx::kEga640x350);
  // The toolkit counts rows from the top, so library y 10 to 20 becomes rows 329 to 339. The
  // snapshot holds 8 inside the small box and 15 to its left.
  ASSERT_EQ(pcx::saveScreenImage("part.tmp", 0, 349 - 20, 20, 349 - 10, 0), pcx::result::Ok);
  ASSERT_EQ(pcx::showImageFile("part.tmp", 0, 349 - 20, 0), pcx::result::Ok);
  EXPECT_EQ(at(10, 10), 0) << "8 xor 8";
  EXPECT_EQ(at(5, 15), 0) << "15 xor 15";

  m_.machine().out(machine::port::GraphicsIndex, 3);
  m_.machine().out(machine::port::GraphicsData, 0);
  ygraphics::fillBox(15, Mode::Replace, {0, 0, 100, 100});
  ASSERT_EQ(pcx::showImageFile("part.tmp", 0, 349 - 20, 0), pcx::result::Ok);
  // The file still holds the first snapshot, so its 8 replaces the fresh 15; if writes still
  // combined, 15 xor 8 would give 7.
  EXPECT_EQ(at(10, 10), 8) << "replace again";
  EXPECT_EQ(at(5, 15), 15);

  ygraphics::fillBox(7, Mode::Xor, {10, 10, 20, 20});
  ygraphics::fillBox(7, Mode::Xor, {10, 10, 20, 20});
  EXPECT_EQ(at(15, 15), 8) << "two exclusive-or fills give back what was there";
  ygraphics::drawChar(1, 0, 0, 'A');
  EXPECT_EQ(writeFunctionRegister(), 0) << "replace-mode operations set replace";
}

TEST_F(YGraphics, GlyphsAreDrawnTransparentlyFromTheCellsLowerLeftCorner) {
  // Glyph 1: only the top-left and bottom-right pixels; glyph 200: the top row.
  std::array<std::uint8_t, 128 * 16> lower{}, upper{};
  lower[1 * 16 + 0] = 0x80;
  lower[1 * 16 + 15] = 0x01;
  upper[(200 - 128) * 16] = 0xFF;
  ygraphics::Font font = ygraphics::font();
  font.lower = lower.data();
  font.upper = upper.data();
  font.box = {0, 0, 7, 15};
  font.format = ygraphics::kBitmapFont;
  ygraphics::setFont(font);

  ygraphics::fillBox(3, Mode::Replace, ygraphics::kWholeScreen);
  ygraphics::drawString(14, 100, 50, "\x01\x01\xC8");
  // With the first cell's lower-left corner at (100, 50), its top row is y 50 + 15 = 65 and its
  // last column x 107; the three cells start at x 100, 108 and 116.
  EXPECT_EQ(at(100, 65), 14);
  EXPECT_EQ(at(107, 50), 14);
  EXPECT_EQ(at(108, 65), 14) << "the next character 8 pixels on";
  EXPECT_EQ(at(115, 50), 14);
  for (int x = 116; x < 124; ++x) EXPECT_EQ(at(x, 65), 14);
  EXPECT_EQ(at(116, 64), 3);
  EXPECT_EQ(at(101, 65), 3) << "unset pixels keep the background";
  EXPECT_EQ(at(100, 66), 3);
  EXPECT_EQ(at(107, 49), 3);
}

TEST_F(YGraphics, DrawsOnTheActivePageAndCopiesPages) {
  ygraphics::setActivePage(1);
  ygraphics::fillBox(3, Mode::Replace, ygraphics::kWholeScreen);
  ygraphics::fillBox(9, Mode::Replace, {0, 0, 0, 0});
  ygraphics::fillBox(12, Mode::Replace, {639, 349, 639, 349});
  EXPECT_EQ(at(320, 100, 0), 0);
  ygraphics::setActivePage(0);
  ygraphics::copyBox(1, ygraphics::kWholeScreen, 0, 0, 0);
  EXPECT_EQ(std::memcmp(m_.machine().video().page(0), m_.machine().video().page(1), sizeof(machine::Page)), 0);

  // A copy that runs off the screen keeps to it.
  ygraphics::copyBox(1, {0, 0, 9, 9}, 0, 635, 345);
  // Only the lower-left 5 x 5 pixels of the source fit: its 9 lands on (635, 345), and the 3 from
  // its (4, 4) overwrites the 12 that the whole-page copy left at (639, 349).
  EXPECT_EQ(at(635, 345), 9);
  EXPECT_EQ(at(639, 349), 3);
}

TEST_F(YGraphics, FillsOffTheScreenAreClippedAndCornersMayComeInEitherOrder) {
  // Put in order, the box spans x 630 to 700 and y 340 to 400; cut to the screen, it ends at (639,
  // 349).
  ygraphics::fillBox(5, Mode::Replace, {700, 400, 630, 340});
  EXPECT_EQ(at(630, 340), 5);
  EXPECT_EQ(at(639, 349), 5);
  EXPECT_EQ(at(629, 340), 0);
  ygraphics::fillBox(5, Mode::Replace, {-100000, -100000, -1, -1});
  EXPECT_EQ(at(0, 0), 0);
}

TEST_F(YGraphics, CloseGoesBackToTextModeKeepingVideoMemory) {
  // On a blank page exclusive or draws a plain 5, and it leaves a write function that close() has
  // to reset.
  ygraphics::fillBox(5, Mode::Xor, {0, 0, 10, 10});
  ygraphics::close();
  EXPECT_EQ(m_.machine().video().mode(), machine::VideoMode::Text);
  EXPECT_EQ(m_.machine().video().writeFunction(), machine::WriteFunction::Replace);
  EXPECT_EQ(at(5, 5), 5);
  ygraphics::close();
  EXPECT_EQ(at(5, 5), 5) << "closing twice does nothing more";
  // Page 1 is chosen before opening, so the last fill shows that open() itself goes back to page
  // 0.
  ygraphics::setActivePage(1);
  ygraphics::open();
  EXPECT_EQ(m_.machine().video().mode(), machine::VideoMode::Graphics);
  EXPECT_EQ(at(5, 5), 0) << "opening clears the pages";
  ygraphics::fillBox(5, Mode::Replace, {0, 0, 0, 0});
  EXPECT_EQ(at(0, 0, 0), 5) << "and makes page 0 the active page";
}

}  // namespace
