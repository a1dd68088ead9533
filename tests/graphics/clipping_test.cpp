/*
 * Draws bars, lines, rectangles, text and single pixels over and beyond the edges of the 640 x 350
 * page and checks what lands on it. Besides looking at chosen pixels, the tests count the changed
 * ones against a copy taken before drawing, which catches stray writes elsewhere on the page.
 */
#include <gtest/gtest.h>

#include <climits>

#include "graphics_fixture.h"
#include "platform/glyphs/glyph_table.h"

namespace graphics_test {
namespace {

using namespace graphics;

TEST_F(GraphicsTest, BarsAreClippedAtEveryEdge) {
  setfillstyle(SOLID_FILL, 2);
  const auto before = copyOf(0);
  bar(-5, -5, 3, 3);         // top-left
  bar(636, 346, 700, 400);   // bottom-right
  bar(-100, 100, 0, 100);    // left edge
  bar(639, 200, 5000, 200);  // right edge
  EXPECT_EQ(pixel(0, 0, 0), 2);
  EXPECT_EQ(pixel(0, 3, 3), 2);
  EXPECT_EQ(pixel(0, 639, 349), 2);
  EXPECT_EQ(pixel(0, 636, 346), 2);
  // Corners are inclusive: 0 to 3 both ways gives 4 * 4 = 16 pixels, 636 to 639 by 346 to 349
  // another 16, and the two edge bars one each.
  EXPECT_EQ(changedPixels(0, before), 16 + 16 + 1 + 1);
}

TEST_F(GraphicsTest, ShapesWhollyOffThePageDrawNothing) {
  scribble(0);
  const auto before = copyOf(0);
  setfillstyle(SOLID_FILL, 1);
  setcolor(1);
  // One box beyond each edge, its near side on the first coordinate off the page: -1, 640, -1 and
  // 350.
  const int boxes[][4] = {{-20, 10, -1, 20}, {640, 10, 700, 20}, {10, -20, 20, -1}, {10, 350, 20, 400}};
  for (const auto& b : boxes) {
    bar(b[0], b[1], b[2], b[3]);
    rectangle(b[0], b[1], b[2], b[3]);
    line(b[0], b[1], b[2], b[3]);
    putpixel(b[0], b[1], 1);
    outtextxy(b[0], b[1], "AB");
  }
  EXPECT_EQ(changedPixels(0, before), 0);
  EXPECT_EQ(getpixel(-1, 0), 0);
  EXPECT_EQ(getpixel(640, 0), 0);
  EXPECT_EQ(getpixel(0, 350), 0);
}

TEST_F(GraphicsTest, LinesAreClippedWhereverTheyStart) {
  const auto before = copyOf(0);
  // The difference of these ends does not fit in an int, so the clipping has to reckon in a wider
  // type.
  line(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
  line(INT_MIN / 2, 10, INT_MAX / 2, 10);
  EXPECT_EQ(pixel(0, 0, 0), 15);
  EXPECT_EQ(pixel(0, 349, 349), 15);
  EXPECT_EQ(pixel(0, 0, 10), 15);
  EXPECT_EQ(pixel(0, 639, 10), 15);
  EXPECT_EQ(changedPixels(0, before), 350 + 640 - 1);
}

TEST_F(GraphicsTest, RectanglePartlyOffThePageKeepsItsVisibleSides) {
  const auto before = copyOf(0);
  rectangle(-10, -10, 10, 10);
  EXPECT_EQ(pixel(0, 10, 0), 15);
  EXPECT_EQ(pixel(0, 0, 10), 15);
  // The right side shows rows 0 to 10, 11 pixels; the bottom side adds columns 0 to 9, as (10, 10)
  // is already counted.
  EXPECT_EQ(changedPixels(0, before), 11 + 10);
}

TEST_F(GraphicsTest, TextIsClippedAtTheEdges) {
  const std::uint8_t* a = glyphs::glyphTable + 'A' * 8;
  outtextxy(-4, 100, "A");
  outtextxy(636, 346, "A");
  for (int row = 0; row < 8; ++row)
    for (int column = 0; column < 8; ++column) {
      const int set = a[row] & (0x80 >> column) ? 15 : 0;
      // At x = -4 the glyph's columns 4 to 7 land on 0 to 3; at (636, 346) only its first four
      // columns and rows fit.
      if (column >= 4) {
        EXPECT_EQ(pixel(0, column - 4, 100 + row), set) << row << "," << column;
      }
      if (column < 4 && row < 4) {
        EXPECT_EQ(pixel(0, 636 + column, 346 + row), set) << row << "," << column;
      }
    }
}

}  // namespace
}  // namespace graphics_test
