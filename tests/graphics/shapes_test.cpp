/*
 * Checks bars, lines, rectangles and single pixels by reading back the page memory after each
 * drawing call. Expected values come either from tables of chosen points or from a second
 * calculation in the test, which is then compared pixel by pixel. Pages are often filled with a
 * known scribble first, so that pixels wrongly left alone or wrongly touched both show. The
 * scribble's colour at (x, y) is (x * 7 + y * 3) % 16, and the tests repeat that formula to tell
 * what an untouched pixel must hold.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "graphics_fixture.h"
#include "platform/graphics/fill_patterns.h"

namespace graphics_test {
namespace {

using namespace graphics;

struct PatternPixel {
  int pattern, x, y, expected;  // expected: the fill colour 2, or 0 for the background
};

// Patterns are aligned to the screen, not to the bar: the bar starts at (3, 5).
constexpr PatternPixel kPatternPixels[] = {
    {EMPTY_FILL, 3, 5, 0},     {EMPTY_FILL, 10, 10, 0},    {SOLID_FILL, 3, 5, 2},       {SOLID_FILL, 20, 20, 2},
    {LINE_FILL, 5, 8, 2},      {LINE_FILL, 5, 9, 2},       {LINE_FILL, 5, 10, 0},       {LINE_FILL, 5, 15, 0},
    {LTBKSLASH_FILL, 8, 8, 2}, {LTBKSLASH_FILL, 12, 8, 2}, {LTBKSLASH_FILL, 9, 8, 0},   {LTBKSLASH_FILL, 9, 9, 2},
    {LTBKSLASH_FILL, 5, 5, 2}, {LTBKSLASH_FILL, 3, 5, 0},  {LTBKSLASH_FILL, 11, 11, 2}, {LTBKSLASH_FILL, 10, 11, 0},
    {XHATCH_FILL, 8, 8, 2},    {XHATCH_FILL, 15, 8, 2},    {XHATCH_FILL, 11, 11, 2},    {XHATCH_FILL, 9, 8, 0},
};

// The scribble makes the background checks count: at (3, 5) it holds 36 % 16 = 4, so the 0
// expected from EMPTY_FILL there can only come from the bar writing its background.
TEST_F(GraphicsTest, BarFillsWithThePatternAndTheBackgroundAndDrawsNoOutline) {
  for (const auto& c : kPatternPixels) {
    SCOPED_TRACE(testing::Message() << "pattern " << c.pattern << " at " << c.x << "," << c.y);
    scribble(0);
    setfillstyle(c.pattern, 2);
    bar(3, 5, 20, 20);
    EXPECT_EQ(pixel(0, c.x, c.y), c.expected);
    // The scribble's value here is 29 % 16 = 13, and 207 % 16 = 15 at the opposite corner on the
    // next line.
    EXPECT_EQ(pixel(0, 2, 5), (2 * 7 + 5 * 3) % 16);  // just outside: untouched
    EXPECT_EQ(pixel(0, 21, 20), (21 * 7 + 20 * 3) % 16);
  }
}

// Every pixel of bars of every pattern, starting at each column of the pattern's eight and of
// widths across several of them, follows the pattern's bit for its screen column and row.
TEST_F(GraphicsTest, EveryPixelOfABarFollowsItsPatternAtEveryStartAndWidth) {
  for (int pattern = EMPTY_FILL; pattern <= CLOSE_DOT_FILL; ++pattern) {
    const auto& rows = detail::fillPattern(pattern);
    // 600 is a multiple of 8, so the eight starts cover pattern columns 0 to 7. The widest bar
    // with its edge ends at x = 637, still on the page.
    for (int left = 600; left < 608; ++left)
      for (int width : {1, 7, 8, 9, 17, 30}) {
        // Only the bar's area and a border of one pixel are scribbled again, which removes the
        // previous bar without refilling the whole page for each combination.
        for (int y = 99; y <= 110; ++y)  // the scribble, where this bar and its edges lie
          for (int x = left - 1; x <= left + width; ++x)
            page(0)[y][x] = static_cast<std::uint8_t>((x * 7 + y * 3) % 16);
        setfillstyle(pattern, 9);
        bar(left, 100, left + width - 1, 109);
        for (int y = 99; y <= 110; ++y)
          for (int x = left - 1; x <= left + width; ++x) {
            const bool inside = y >= 100 && y <= 109 && x >= left && x < left + width;
            // The highest bit is the leftmost pixel. At x = 603, y = 100 the column is 3 and the
            // row 4, so the test looks at bit 0x10 of rows[4].
            const int expected = !inside ? (x * 7 + y * 3) % 16 : rows[y & 7] & (0x80 >> (x & 7)) ? 9 : 0;
            ASSERT_EQ(pixel(0, x, y), expected)
                << "pattern " << pattern << ", bar from " << left << " wide " << width << ", at " << x << "," << y;
          }
      }
  }
}

// Both corners belong to the bar, so it covers x 10 to 20 and y 25 to 30, and the first pixels
// beyond stay 0.
TEST_F(GraphicsTest, BarTakesItsCornersInEitherOrder) {
  setfillstyle(SOLID_FILL, 3);
  bar(20, 30, 10, 25);
  EXPECT_EQ(pixel(0, 10, 25), 3);
  EXPECT_EQ(pixel(0, 20, 30), 3);
  EXPECT_EQ(pixel(0, 21, 30), 0);
  EXPECT_EQ(pixel(0, 20, 31), 0);
}

// The frame is drawn over a filled bar of the same size, so the corners inside it show that
// rectangle leaves its interior alone.
TEST_F(GraphicsTest, RectangleDrawsItsFrameThroughBothCorners) {
  setfillstyle(SOLID_FILL, 9);
  bar(10, 20, 30, 40);
  setcolor(4);
  rectangle(30, 40, 10, 20);
  for (auto [x, y] : {std::pair{10, 20}, {30, 20}, {10, 40}, {30, 40}, {20, 20}, {20, 40}, {10, 30}, {30, 30}})
    EXPECT_EQ(pixel(0, x, y), 4) << x << "," << y;
  for (auto [x, y] : {std::pair{9, 20}, {31, 20}, {10, 19}, {10, 41}, {31, 40}, {30, 41}})
    EXPECT_EQ(pixel(0, x, y), 0) << x << "," << y;
  EXPECT_EQ(pixel(0, 11, 21), 9);
  EXPECT_EQ(pixel(0, 29, 39), 9);
}

// The line is 20 columns wide and 7 rows high, so x is the stepping direction: each column must
// hold exactly one pixel, and y may stay or grow by one from column to column. It is drawn from
// right to left but checked from left to right.
TEST_F(GraphicsTest, LineRunsFromEndPointToEndPointOnePixelPerStep) {
  setcolor(5);
  line(25, 12, 5, 5);
  EXPECT_EQ(pixel(0, 5, 5), 5);
  EXPECT_EQ(pixel(0, 25, 12), 5);
  int lastY = 5;
  for (int x = 5; x <= 25; ++x) {
    // If a column has no pixel, y stays -1 and the comparison with lastY fails as well.
    int drawn = 0, y = -1;
    for (int row = 0; row < 20; ++row)
      if (pixel(0, x, row) == 5) ++drawn, y = row;
    EXPECT_EQ(drawn, 1) << x;
    EXPECT_LE(y - lastY, 1) << x;
    EXPECT_GE(y, lastY) << x;
    lastY = y;
  }
  EXPECT_EQ(pixel(0, 4, 5), 0);
  EXPECT_EQ(pixel(0, 26, 12), 0);
}

TEST_F(GraphicsTest, LinesAtFortyFiveDegreesAndUprightHitEveryPixel) {
  setcolor(7);
  line(0, 0, 9, 9);
  line(100, 50, 100, 10);
  for (int i = 0; i <= 9; ++i) EXPECT_EQ(pixel(0, i, i), 7) << i;
  for (int y = 10; y <= 50; ++y) EXPECT_EQ(pixel(0, 100, y), 7) << y;
  EXPECT_EQ(pixel(0, 100, 9), 0);
  EXPECT_EQ(pixel(0, 100, 51), 0);
}

// Each step's minor coordinate is the ideal line's, rounded with halves away from the start;
// lines from far off the page must land on the same pixels as if drawn from their start.
TEST_F(GraphicsTest, LinesInEveryDirectionAndFromFarOffThePageHitTheRoundedPixels) {
  // Most of the first lines come in pairs with their ends swapped, because the direction decides
  // where halves round. The later ones reach far outside the page, up to the limits of int, so the
  // spans are worked out in long long.
  const long long lines[][4] = {{10, 10, 30, 17},
                                {30, 17, 10, 10},
                                {10, 10, 17, 30},
                                {17, 30, 10, 10},
                                {5, 40, 40, 5},
                                {40, 5, 5, 40},
                                {0, 0, 639, 1},
                                {639, 349, 0, 348},
                                {3, 100, 5, 300},
                                {600, 2, 10, 9},
                                {-100000, 7, 300, 200},
                                {300, 200, -100000, 7},
                                {INT_MIN / 3, 5, 320, 340},
                                {200, INT_MAX, 210, -5},
                                {INT_MIN, 0, INT_MAX, 349},
                                {-7, -3, 646, 353}};
  for (const auto& l : lines) {
    std::memset(&page(0), 0, sizeof(machine::Page));
    line(static_cast<int>(l[0]), static_cast<int>(l[1]), static_cast<int>(l[2]), static_cast<int>(l[3]));
    PageCopy expected;
    // A tie between the spans goes to x, as in the line from (5, 40) to (40, 5).
    const bool xMajor = std::llabs(l[2] - l[0]) >= std::llabs(l[3] - l[1]);
    const long long major1 = xMajor ? l[0] : l[1], major2 = xMajor ? l[2] : l[3];
    const long long minor1 = xMajor ? l[1] : l[0], minor2 = xMajor ? l[3] : l[2];
    const long long majorSpan = std::llabs(major2 - major1), minorSpan = std::llabs(minor2 - minor1);
    // Only the part of the stepping range that lies on the page is walked, otherwise the line from
    // INT_MIN to INT_MAX would take about four thousand million steps.
    for (long long major = std::max(std::min(major1, major2), 0LL);
         major <= std::min(std::max(major1, major2), xMajor ? 639LL : 349LL); ++major) {
      const long long i = std::llabs(major - major1);
      // Adding majorSpan before dividing by twice majorSpan rounds halves up. From (10, 10) to
      // (30, 17), step 10 is ideally 3.5 and gives (140 + 20) / 40 = 4, so y = 14 at x = 20. Drawn
      // from the other end the offset is 4 again, but y = 17 - 4 = 13. The wide type is there
      // because twice the product of two full int spans can exceed 64 bits.
      const long long offset =
          majorSpan == 0
              ? 0
              : static_cast<long long>((__int128{2} * i * minorSpan + majorSpan) / (__int128{2} * majorSpan));
      const long long minor = minor1 + (minor2 >= minor1 ? offset : -offset);
      const long long x = xMajor ? major : minor, y = xMajor ? minor : major;
      // The stepping coordinate is already limited to the page, but the other may still fall
      // outside it, as at the start of the last line.
      if (x >= 0 && y >= 0 && x < 640 && y < 350) expected.pixels[y * 640 + x] = 15;
    }
    // Mismatches are counted over the whole page, so stray pixels fail too and a bad line gives
    // one message instead of thousands.
    int wrong = 0;
    for (int y = 0; y < 350; ++y)
      for (int x = 0; x < 640; ++x) wrong += pixel(0, x, y) != expected.at(x, y);
    EXPECT_EQ(wrong, 0) << l[0] << "," << l[1] << " to " << l[2] << "," << l[3];
  }
}

TEST_F(GraphicsTest, XorLineAndRectangleDrawnTwiceLeaveThePageUnchanged) {
  scribble(0);
  const auto before = copyOf(0);
  setwritemode(XOR_PUT);
  setcolor(15);
  const int lines[][4] = {{60, 60, 120, 100}, {62, 60, 63, 200}, {300, 10, 10, 30}, {50, 50, 50, 50}};
  for (const auto& l : lines) line(l[0], l[1], l[2], l[3]);
  rectangle(200, 200, 260, 240);
  // Without this check the test would also pass if nothing were drawn at all.
  EXPECT_NE(changedPixels(0, before), 0);
  // The scribble holds 600 % 16 = 8 here, which becomes 7.
  EXPECT_EQ(pixel(0, 60, 60), before.at(60, 60) ^ 15);
  for (const auto& l : lines) line(l[0], l[1], l[2], l[3]);
  rectangle(200, 200, 260, 240);
  EXPECT_EQ(changedPixels(0, before), 0);
}

TEST_F(GraphicsTest, UserBitLineStyleDrawsItsPattern) {
  setlinestyle(USERBIT_LINE, 0xF0F0, NORM_WIDTH);
  line(0, 0, 15, 0);
  // The style's highest bit belongs to the line's first pixel: 0xF0F0 draws x 0 to 3, skips 4 to
  // 7, and so on.
  for (int x = 0; x < 16; ++x) EXPECT_EQ(pixel(0, x, 0), (x / 4) % 2 == 0 ? 15 : 0) << x;
}

// If putpixel obeyed XOR_PUT, the second call would turn the pixel back to 0.
TEST_F(GraphicsTest, PutpixelReplacesWhateverTheWriteMode) {
  setwritemode(XOR_PUT);
  putpixel(4, 4, 4);
  putpixel(4, 4, 4);
  EXPECT_EQ(getpixel(4, 4), 4);
}

}  // namespace
}  // namespace graphics_test
