#include "platform/pcx/codec.h"

#include <gtest/gtest.h>

#include "platform/pcx/toolkit.h"

namespace {

pcx::Image scene(int width, int height) {
  pcx::Image image{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height)};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) image.pixels[static_cast<std::size_t>(y) * width + x] = ((x / 3) ^ (y * 5) ^ (x * y)) & 15;
  }
  return image;
}

class CodecRoundTrip : public testing::TestWithParam<int> {};

TEST_P(CodecRoundTrip, GivesBackEveryPixel) {
  const pcx::Image image = scene(GetParam(), 13);
  const auto file = pcx::encode(image);
  pcx::Image back;
  ASSERT_EQ(pcx::decode(file, back), pcx::result::Ok);
  EXPECT_EQ(back.width, image.width);
  EXPECT_EQ(back.height, image.height);
  EXPECT_EQ(back.pixels, image.pixels);
}

INSTANTIATE_TEST_SUITE_P(OddWidths, CodecRoundTrip, testing::Values(1, 7, 9, 639, 640));

}  // namespace
