/*
 * Checks saving a rectangle of a page into a buffer and putting it back, on the same page or the
 * other one. A buffer holds a 4-byte header with width and height, then one byte per pixel row by
 * row, and carries its size so that both directions can be checked against it. The active page
 * decides where getimage reads and putimage writes, so the tests switch it between the two calls.
 */
#include <gtest/gtest.h>

#include <vector>

#include "graphics_fixture.h"

namespace graphics_test {
namespace {

using namespace graphics;

TEST(ImageSize, HoldsTheHeaderAndOneBytePerPixel) {
  EXPECT_EQ(imagesize(0, 0, 9, 4), 4u + 10 * 5);
  // The corners may come in either order, and both are inclusive: 10 by 5 pixels.
  EXPECT_EQ(imagesize(9, 4, 0, 0), 4u + 10 * 5);
  EXPECT_EQ(imagesize(0, 0, 639, 349), 4u + 640 * 350);
  // The header gives the width two bytes, at most 65535; 70001 does not fit, and 0 reports it.
  EXPECT_EQ(imagesize(0, 0, 70000, 0), 0u);  // wider than a buffer can say
}

TEST_F(GraphicsTest, ImageBuffersComeFromTheMachinesHeap) {
  ImageBuffer buffer = allocateImage(imagesize(0, 0, 120, 100));
  ASSERT_TRUE(buffer);
  EXPECT_TRUE(machine_.machine().memory().contains(buffer.bytes));
  EXPECT_EQ(buffer.size, 4u + 121 * 101);
  releaseImage(buffer);
  EXPECT_FALSE(buffer);

  // Makes the next allocation fail; the caller gets an empty buffer to test for.
  machine_.machine().memory().failAllocationAt(1);
  EXPECT_FALSE(allocateImage(100));
}

TEST_F(GraphicsTest, GetimageOnOnePagePutimageOnTheOther) {
  scribble(1);
  ImageBuffer buffer = allocateImage(imagesize(100, 50, 140, 80));
  setactivepage(1);
  getimage(100, 50, 140, 80, buffer);
  setactivepage(0);
  putimage(10, 20, buffer, COPY_PUT);
  for (int dy = 0; dy <= 30; ++dy)
    for (int dx = 0; dx <= 40; ++dx)
      ASSERT_EQ(pixel(0, 10 + dx, 20 + dy), pixel(1, 100 + dx, 50 + dy)) << dx << "," << dy;
  // The copy covers x 10 to 50 and y 20 to 50; these are the neighbours just outside it, still
  // blank.
  for (auto [x, y] : {std::pair{9, 20}, {51, 20}, {10, 19}, {10, 51}}) EXPECT_EQ(pixel(0, x, y), 0) << x << "," << y;
  releaseImage(buffer);
}

TEST_F(GraphicsTest, ABufferForALargerRectangleServesASmallerOne) {
  scribble(1);
  ImageBuffer buffer = allocateImage(imagesize(0, 0, 120, 100));
  setactivepage(1);
  // Only 10 by 10 pixels go into a buffer with room for 121 by 101. putimage goes by the header,
  // not the buffer's size, so column 310 and row 210 stay blank.
  getimage(7, 3, 16, 12, buffer);
  setactivepage(0);
  putimage(300, 200, buffer, COPY_PUT);
  EXPECT_EQ(pixel(0, 300, 200), pixel(1, 7, 3));
  EXPECT_EQ(pixel(0, 309, 209), pixel(1, 16, 12));
  EXPECT_EQ(pixel(0, 310, 209), 0);
  EXPECT_EQ(pixel(0, 309, 210), 0);
  releaseImage(buffer);
}

TEST_F(GraphicsTest, GetimageNeverWritesPastTheBuffer) {
  scribble(0);
  const unsigned size = imagesize(0, 0, 9, 9);
  // The 16 bytes past the size hold a known value, so that a write beyond the end shows.
  std::vector<std::uint8_t> memory(size + 16, 0xAA);

  getimage(0, 0, 9, 9, {memory.data(), size - 1});  // one byte short: nothing is written
  EXPECT_EQ(memory, std::vector<std::uint8_t>(size + 16, 0xAA));

  getimage(0, 0, 9, 9, {memory.data(), size});
  // The last pixel, row 9 and column 9, lies at 9 * 10 + 9 = 99 after the header.
  EXPECT_EQ(memory[4 + 99], pixel(0, 9, 9));
  for (unsigned i = size; i < memory.size(); ++i) EXPECT_EQ(memory[i], 0xAA) << i;
}

TEST_F(GraphicsTest, PutimageRefusesABufferShorterThanItsHeaderSays) {
  // The header says 10 by 10, which needs 104 bytes, but 7 are there. The second call below offers
  // 3, less than the header itself.
  std::vector<std::uint8_t> memory = {10, 0, 10, 0, 5, 5, 5};
  const auto before = copyOf(0);
  putimage(0, 0, {memory.data(), memory.size()}, COPY_PUT);
  putimage(0, 0, {memory.data(), 3}, COPY_PUT);
  EXPECT_EQ(changedPixels(0, before), 0);
}

TEST_F(GraphicsTest, XorPutTwiceLeavesThePageUnchanged) {
  scribble(0);
  const auto before = copyOf(0);
  ImageBuffer buffer = allocateImage(imagesize(0, 0, 19, 19));
  getimage(50, 50, 69, 69, buffer);
  putimage(55, 52, buffer, XOR_PUT);
  // Without this check a putimage that drew nothing would pass the test.
  EXPECT_NE(changedPixels(0, before), 0);
  putimage(55, 52, buffer, XOR_PUT);
  EXPECT_EQ(changedPixels(0, before), 0);
  releaseImage(buffer);
}

TEST_F(GraphicsTest, PutimageIsClippedAtThePageEdges) {
  scribble(1);
  ImageBuffer buffer = allocateImage(imagesize(0, 0, 19, 19));
  setactivepage(1);
  getimage(0, 0, 19, 19, buffer);
  setactivepage(0);
  const auto before = copyOf(0);
  putimage(630, 340, buffer, COPY_PUT);
  putimage(-10, -10, buffer, COPY_PUT);
  EXPECT_EQ(pixel(0, 630, 340), pixel(1, 0, 0));
  EXPECT_EQ(pixel(0, 639, 349), pixel(1, 9, 9));
  // Placed at (-10, -10), the image loses its first 10 columns and rows, so its pixel (10, 10)
  // comes to the page's corner.
  EXPECT_EQ(pixel(0, 0, 0), pixel(1, 10, 10));
  EXPECT_EQ(pixel(0, 9, 9), pixel(1, 19, 19));
  int changedElsewhere = 0;
  for (int y = 0; y < 350; ++y)
    for (int x = 0; x < 640; ++x) {
      const bool inCorner = (x < 10 && y < 10) || (x >= 630 && y >= 340);
      changedElsewhere += !inCorner && pixel(0, x, y) != before.at(x, y);
    }
  EXPECT_EQ(changedElsewhere, 0);
  releaseImage(buffer);
}

TEST_F(GraphicsTest, GetimageKeepsOffPagePixelsAsBackground) {
  scribble(0);
  std::vector<std::uint8_t> memory(imagesize(-2, 0, 1, 0));
  getimage(-2, 0, 1, 0, {memory.data(), memory.size()});
  // The header keeps the full width of 4 and height of 1; the two columns left of the page are
  // stored as 0, so the visible pixels keep their places.
  EXPECT_EQ(memory,
            (std::vector<std::uint8_t>{4, 0, 1, 0, 0, 0, std::uint8_t(pixel(0, 0, 0)), std::uint8_t(pixel(0, 1, 0))}));
}

}  // namespace
}  // namespace graphics_test
