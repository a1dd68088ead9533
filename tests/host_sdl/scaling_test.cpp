// The sharp scaling of the page to the picture area.
#include "platform/host/scaling.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(SharpScaling, WholeMultiplesRepeatPixelsAndOtherSizesBlendOnlyAtEdges) {
  const host::AxisSampling doubled = host::sharpSampling(640, 1280);
  for (int i = 0; i < 1280; ++i) {
    EXPECT_EQ(doubled.from[i], i / 2) << i;
    EXPECT_EQ(doubled.weight[i], 0) << i;
  }
  const host::AxisSampling same = host::sharpSampling(350, 350);
  for (int i = 0; i < 350; ++i) EXPECT_EQ(same.from[i] * 256 + same.weight[i], i * 256) << i;
  // A reduction to half is the plain smooth one: each output pixel halfway between two.
  const host::AxisSampling half = host::sharpSampling(640, 320);
  for (int i = 0; i < 320; ++i) EXPECT_EQ(half.from[i] * 256 + half.weight[i], 2 * i * 256 + 128) << i;

  // 350 rows in 960: every row of the page untouched at least once, at most one blended
  // row between two, and the rows in order.
  const host::AxisSampling rows = host::sharpSampling(350, 960);
  std::vector<int> pure(350), blended(350);
  for (int i = 0; i < 960; ++i) {
    (rows.weight[i] == 0 ? pure : blended)[rows.from[i]]++;
    if (i > 0) {
      EXPECT_GE(rows.from[i] * 256 + rows.weight[i], rows.from[i - 1] * 256 + rows.weight[i - 1]) << i;
    }
  }
  for (int row = 0; row < 350; ++row) {
    EXPECT_GE(pure[row], 1) << row;
    EXPECT_LE(blended[row], 1) << row;
  }
  EXPECT_EQ(rows.from.front(), 0);
  EXPECT_EQ(rows.from.back(), 349);
}

TEST(SharpScaling, PictureKeepsColoursExactAndBlendsEachByteAtAnEdge) {
  // Two source rows of two pixels: white over a colour with every byte different.
  const std::uint32_t source[] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0x80402000u, 0x80402000u};
  const host::AxisSampling across = host::sharpSampling(2, 4), down = host::sharpSampling(2, 3);
  std::vector<std::uint32_t> out(4 * 3 + 1, 0x12345678u), rows;
  host::scalePicture(source, 2, across, down, out.data(), 4 * 4, rows);
  for (int x = 0; x < 4; ++x) {
    EXPECT_EQ(out[x], 0xFFFFFFFFu) << x;
    EXPECT_EQ(out[8 + x], 0x80402000u) << x;
    // The middle row lies halfway: each byte of the two blended by half.
    EXPECT_EQ(out[4 + x], 0xBF9F8F7Fu) << x;
  }
  EXPECT_EQ(out[12], 0x12345678u);  // nothing written past the picture
}

}  // namespace
