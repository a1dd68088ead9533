#include "ui/screen_text.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/graphics/graphics.h"
#include "toolkit_screen.h"

namespace {

using uitest::expectText;
using uitest::ToolkitScreen;

TEST(ScreenText, PutScreenTextFillsItsCellsAndWritesFourPixelsDown) {
  ToolkitScreen m;
  // Column 6 and row 24 give pixel (48, 336). The bar ends at the left pixel of its seventh cell,
  // 48 + 6 * 8 = 96.
  ui::putScreenText(6, 24, 7, 3, 0, 1, "-Help");
  EXPECT_EQ(m.pixel(0, 48, 336), 3);
  EXPECT_EQ(m.pixel(0, 96, 349), 3);
  EXPECT_EQ(m.pixel(0, 97, 349), 0);
  EXPECT_EQ(m.pixel(0, 47, 336), 0);
  expectText(m, 48, 340, "-Help", 0, 3);
}

TEST(ScreenText, FreeTextWithPatternZeroFillsInTheBackgroundColour) {
  ToolkitScreen m;
  // On a clear page the expected 0 would prove nothing, so the page is painted in another colour
  // first.
  m.paint(0, 0, 639, 349, 5);
  ui::putScreenText(2, 2, 4, 1, 14, 0, "ab");
  ui::putTextBlock(100, 100, 5, 2, 1, 14, 0, "ab");
  ui::putBoxText(300, 100, 60, 40, 1, 14, 0, "ab");
  EXPECT_EQ(m.pixel(0, 40, 28), 0);
  EXPECT_EQ(m.pixel(0, 140, 128), 0);
  EXPECT_EQ(m.pixel(0, 303, 103), 0);
}

TEST(ScreenText, TextBlockOfTenColumnsHoldsNineCharactersALine) {
  ToolkitScreen m;
  // Nineteen letters break into 9, 9 and 1. The third line starts at y 83, below the bar's last
  // row 78.
  ui::putTextBlock(100, 50, 10, 2, 1, 14, 1, "ABCDEFGHIJKLMNOPQRS");
  EXPECT_EQ(m.pixel(0, 180, 78), 1);  // the bar reaches (x + 8 cols, y + 14 lines)
  EXPECT_EQ(m.pixel(0, 181, 78), 0);
  EXPECT_EQ(m.pixel(0, 180, 79), 0);
  expectText(m, 100, 55, "ABCDEFGHI", 14, 1);
  expectText(m, 100, 69, "JKLMNOPQR", 14, 1);
  expectText(m, 100, 83, "S", 14, -1);  // runs on below the bar
}

struct BoxCase {
  std::int16_t width;
  int perLine;
};

void PrintTo(const BoxCase& c, std::ostream* out) { *out << "width " << c.width; }

class BoxText : public ::testing::TestWithParam<BoxCase> {};

TEST_P(BoxText, CharactersALine) {
  ToolkitScreen m;
  const BoxCase& c = GetParam();
  const std::string text = std::string(static_cast<std::size_t>(c.perLine - 1), 'W') + "XY";
  ui::putBoxText(10, 100, c.width, 60, 7, 1, 1, text.c_str());
  expectText(m, 10 + 4 + 8 * (c.perLine - 1), 105, "X", 1, -1);  // the last of line 1
  expectText(m, 14, 119, "Y", 1, -1);                            // the first of line 2
}

INSTANTIATE_TEST_SUITE_P(Widths, BoxText,
                         ::testing::Values(BoxCase{300, 37}, BoxCase{8, 1}, BoxCase{3, 1}, BoxCase{0, 1},
                                           BoxCase{16, 2}));

TEST(ScreenText, BoxTextFillsInsideItsRectangle) {
  ToolkitScreen m;
  ui::putBoxText(100, 100, 60, 40, 7, 1, 1, "");
  EXPECT_TRUE(m.allOf(103, 103, 155, 135, 7));
  EXPECT_EQ(m.pixel(0, 102, 103), 0);
  EXPECT_EQ(m.pixel(0, 156, 135), 0);
  EXPECT_EQ(m.pixel(0, 155, 136), 0);
}

TEST(ScreenText, BoxTextStopsAtTheLastLineThatFits) {
  ToolkitScreen m;
  // Height 40: lines at y + 5 and y + 19 end inside; a third line would end at y + 40.
  ui::putBoxText(100, 100, 24, 40, 7, 1, 1, "ABCDEFG");
  expectText(m, 104, 105, "ABC", 1, -1);
  expectText(m, 104, 119, "DEF", 1, -1);
  // The rectangle is the very cell that "G" would fill, rows 133 to 140.
  EXPECT_TRUE(m.noneOf(104, 133, 111, 140, 1));  // no "G"
}

TEST(ScreenText, OperationsSetTheDrawingColourBack) {
  ToolkitScreen m;
  // 11 is not among the colours passed below, so a colour left behind by a writer would show.
  graphics::setcolor(11);
  ui::putScreenText(1, 1, 3, 1, 2, 1, "a");
  ui::putTextBlock(1, 1, 3, 1, 1, 2, 1, "abc");
  ui::putBoxText(1, 1, 30, 30, 1, 2, 1, "abc");
  EXPECT_EQ(graphics::getcolor(), 11);
}

}  // namespace
