// The picture area in the window and the page turned into pixels.
#include "platform/host/sdl_screen.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(SdlScreen, PictureIsFourByThreeAndCentred) {
  struct Case {
    int width, height;
    SDL_Rect area;
  };
  const Case cases[] = {
      {1280, 960, {0, 0, 1280, 960}},
      {1920, 1080, {240, 0, 1440, 1080}},
      {800, 1000, {0, 200, 800, 600}},
      {641, 480, {0, 0, 640, 480}},
  };
  for (const Case& c : cases) {
    const SDL_Rect area = host::pictureArea(c.width, c.height);
    EXPECT_EQ(area.x, c.area.x) << c.width << "x" << c.height;
    EXPECT_EQ(area.y, c.area.y) << c.width << "x" << c.height;
    EXPECT_EQ(area.w, c.area.w) << c.width << "x" << c.height;
    EXPECT_EQ(area.h, c.area.h) << c.width << "x" << c.height;
  }
}

TEST(SdlScreen, PageIndicesBecomeEgaColoursInThePixelFormat) {
  static machine::Page page{};
  page[2][3] = 14;
  page[349][639] = 1;
  page[0][1] = 0x1E;  // only the four colour planes count
  const host::PixelLookup lookup = host::pixelLookupFor(SDL_PIXELFORMAT_ARGB8888);
  constexpr int kPitch = machine::kScreenWidth * 4 + 64;
  std::vector<std::uint32_t> pixels(kPitch / 4 * machine::kScreenHeight, 0x12345678);
  host::convertPage(page, lookup, pixels.data(), kPitch);
  const auto at = [&](int x, int y) { return pixels[static_cast<std::size_t>(y) * (kPitch / 4) + x]; };
  EXPECT_EQ(at(3, 2), 0xFFFFFF55u);
  EXPECT_EQ(at(639, 349), 0xFF0000AAu);
  EXPECT_EQ(at(1, 0), 0xFFFFFF55u);
  EXPECT_EQ(at(0, 0), 0xFF000000u);
  EXPECT_EQ(at(machine::kScreenWidth, 0), 0x12345678u);  // the padding of a row stays untouched

  const host::PixelLookup abgr = host::pixelLookupFor(SDL_PIXELFORMAT_ABGR8888);
  EXPECT_EQ(abgr[12], 0xFF5555FFu);
}

}  // namespace
