// The picture area in the window and the page turned into pixels.
#include "platform/host/sdl_screen.h"

#include <gtest/gtest.h>

#include <cstring>
#include <tuple>
#include <vector>

#include "platform/glyphs/glyph_table.h"

namespace {

TEST(SdlScreen, PictureIsFourByThreeAndCentred) {
  struct Case {
    int width, height;
    SDL_Rect area;
  };
  // The tighter side sets the size and the rest is split evenly. At 1920 x 1080 the height limits:
  // 1080 * 4 / 3 = 1440, leaving (1920 - 1440) / 2 = 240 on each side. At 800 x 1000 the width
  // limits. The odd column of 641 stays on the right, since 1 / 2 rounds down to 0.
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
  // 0x1E & 0x0F is 14, so this pixel must get the same yellow as the one at (3, 2).
  page[0][1] = 0x1E;  // only the four colour planes count
  const host::PixelLookup lookup = host::pixelLookupFor(SDL_PIXELFORMAT_ARGB8888);
  // The pitch is in bytes: 64 extra bytes leave 16 padding pixels after each row, which catches a
  // conversion that ignores the pitch.
  constexpr int kPitch = machine::kScreenWidth * 4 + 64;
  std::vector<std::uint32_t> pixels(kPitch / 4 * machine::kScreenHeight, 0x12345678);
  host::convertPage(page, lookup, pixels.data(), kPitch);
  const auto at = [&](int x, int y) { return pixels[static_cast<std::size_t>(y) * (kPitch / 4) + x]; };
  EXPECT_EQ(at(3, 2), 0xFFFFFF55u);
  EXPECT_EQ(at(639, 349), 0xFF0000AAu);
  EXPECT_EQ(at(1, 0), 0xFFFFFF55u);
  EXPECT_EQ(at(0, 0), 0xFF000000u);
  EXPECT_EQ(at(machine::kScreenWidth, 0), 0x12345678u);  // the padding of a row stays untouched

  // The same lookup with red in the lowest byte: light red, FF 55 55, reads as FF5555FF behind the
  // opaque alpha.
  const host::PixelLookup abgr = host::pixelLookupFor(SDL_PIXELFORMAT_ABGR8888);
  EXPECT_EQ(abgr[12], 0xFF5555FFu);
}

TEST(SdlScreen, TextScreenIsTheFontLightGreyOnBlack) {
  machine::TextScreen text{};
  std::memset(text.cells, ' ', sizeof text.cells);
  text.cells[0][0] = 0x8E;  // О, from the upper half of the font
  text.cells[24][79] = 'T';
  const host::PixelLookup lookup = host::pixelLookupFor(SDL_PIXELFORMAT_ARGB8888);
  std::vector<std::uint32_t> pixels(host::kTextWidth * host::kTextHeight, 0x12345678);
  host::convertText(text, lookup, pixels.data(), host::kTextWidth * 4);
  const auto at = [&](int x, int y) { return pixels[static_cast<std::size_t>(y) * host::kTextWidth + x]; };
  const std::uint32_t grey = lookup[7], black = lookup[0];
  // The first and last cells of the screen, one from each half of the font; the last starts at
  // pixel (632, 384).
  for (const auto& [code, left, top] : {std::tuple{0x8E, 0, 0}, std::tuple{int{'T'}, 79 * 8, 24 * 16}})
    for (int line = 0; line < 16; ++line) {
      const std::uint8_t bits =
          code < 128 ? glyphs::quizFontLower[code * 16 + line] : glyphs::quizFontUpper[(code - 128) * 16 + line];
      // The highest bit of a font byte is the leftmost pixel of the cell.
      for (int x = 0; x < 8; ++x)
        ASSERT_EQ(at(left + x, top + line), (bits & (0x80 >> x)) ? grey : black) << code << " line " << line;
    }
  // The comparison above would also pass for an empty glyph, so the lit pixels are counted too.
  int lit = 0;
  for (int line = 0; line < 16; ++line)
    for (int x = 0; x < 8; ++x) lit += at(x, line) == grey;
  EXPECT_GT(lit, 10) << "the letter is drawn";
  EXPECT_EQ(at(8 * 40, 16 * 12), black) << "a space";
}

}  // namespace
