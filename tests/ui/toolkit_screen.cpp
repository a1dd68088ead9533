/*
 * Sets up the headless graphics screen for the toolkit tests and compares its pixels with expected
 * ones. Both expectText forms wrap their pixel source in a function and pass it to expectGlyphs,
 * which draws the same text on page 1 as a pattern and compares the two. The drawing layer's
 * active page and colour are shared with the code under test, so they are put back before the
 * comparison.
 */
#include "toolkit_screen.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>

#include "platform/glyphs/glyph_vectors.h"
#include "platform/graphics/graphics.h"
#include "platform/machine/machine.h"
#include "platform/pcx/toolkit.h"
#include "shell/instrument_image.h"

namespace uitest {

// The driver has to be registered before initgraph, which then finds it in memory and needs no
// path to a driver file.
ToolkitScreen::ToolkitScreen(std::string_view keyScript) : support::HeadlessMachine(keyScript) {
  graphics::registerfarbgidriver(graphics::egavgaDriver);
  int driver = graphics::EGA;
  int mode = graphics::EGAHI;
  graphics::initgraph(&driver, &mode, "");
  pcx::selectDisplayType(pcx::kEga640x350);
  shell::allocateInstrumentImage();
  glyphs::installGlyphTables();
}

// Both corners are included and nothing is clipped, so callers must stay within 0 to 639 and 0 to
// 349.
void ToolkitScreen::paint(int left, int top, int right, int bottom, std::uint8_t colour) {
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x) machine().video().page(0)[y][x] = colour;
}

bool ToolkitScreen::allOf(int left, int top, int right, int bottom, std::uint8_t colour) const {
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x)
      if (pixel(0, x, y) != colour) return false;
  return true;
}

std::vector<std::uint8_t> ToolkitScreen::page0() const {
  const auto& page = const_cast<ToolkitScreen*>(this)->machine().video().page(0);
  // The rows lie one after another, so pixel (x, y) lands at index y * 640 + x of the copy.
  return {&page[0][0], &page[0][0] + 640 * 350};
}

std::string ToolkitScreen::differenceFrom(const std::vector<std::uint8_t>& earlier) const {
  const auto now = page0();
  int count = 0;
  std::ostringstream first;
  for (std::size_t i = 0; i < now.size(); ++i) {
    if (now[i] == earlier[i]) continue;
    // Just the first difference is described, the rest are counted. Index 1290 reads as (10, 2),
    // and int{} prints the colour as a number, not as a character.
    if (count++ == 0)
      first << "(" << i % 640 << ", " << i / 640 << ") is " << int{now[i]} << ", was " << int{earlier[i]};
  }
  if (count == 0) return "";
  std::ostringstream difference;
  difference << count << " pixels differ, first " << first.str();
  return difference.str();
}

bool ToolkitScreen::noneOf(int left, int top, int right, int bottom, std::uint8_t colour) const {
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x)
      if (pixel(0, x, y) == colour) return false;
  return true;
}

namespace {

// The glyphs as the drawing layer draws them, on a clear stretch of its page 1, checked
// against the pixels that pixelAt gives.
void expectGlyphs(const std::function<int(int, int)>& pixelAt, int x, int y, const char* text, int colour,
                  int background) {
  // One byte is one cell of 8 pixels, so Cyrillic text must come in as CP866, not UTF-8.
  const int width = 8 * static_cast<int>(std::strlen(text));
  const int page = graphics::getactivepage();
  const int previousColour = graphics::getcolor();
  graphics::setactivepage(1);
  // Clears what an earlier, perhaps longer, check left on page 1.
  for (int row = 0; row < 8; ++row)
    for (int column = 0; column < width; ++column) graphics::putpixel(column, row, 0);
  graphics::setcolor(15);
  graphics::outtextxy(0, 0, text);
  std::vector<bool> drawn;
  for (int row = 0; row < 8; ++row)
    for (int column = 0; column < width; ++column) drawn.push_back(graphics::getpixel(column, row) == 15);
  graphics::setactivepage(page);
  graphics::setcolor(previousColour);

  int glyphPixels = 0;
  int wrong = 0;
  for (int row = 0; row < 8; ++row) {
    for (int column = 0; column < width; ++column) {
      const bool set = drawn[static_cast<std::size_t>(row * width + column)];
      const int actual = pixelAt(x + column, y + row);
      glyphPixels += set;
      // A glyph pixel must have the text colour; the others are compared only when a background of
      // 0 or more is given.
      if (set ? actual != colour : (background >= 0 && actual != background)) ++wrong;
    }
  }
  // Without this, a blank text with background -1 would pass without comparing a single pixel.
  EXPECT_GT(glyphPixels, 0) << "the text draws nothing: " << text;
  EXPECT_EQ(wrong, 0) << "text \"" << text << "\" at (" << x << ", " << y << ") in colour " << colour;
}

}  // namespace

void expectText(const support::HeadlessMachine& m, int x, int y, const char* text, int colour, int background) {
  expectGlyphs([&](int px, int py) { return m.pixel(0, px, py); }, x, y, text, colour, background);
}

void expectText(const support::Screenshot& shot, int x, int y, const char* text, int colour, int background) {
  expectGlyphs([&](int px, int py) { return shot.at(px, py); }, x, y, text, colour, background);
}

support::Screenshot readShot(const char* file) {
  auto shot = support::readScreenshot(file);
  EXPECT_TRUE(shot.has_value()) << file;
  // The failure above does not stop the test, so it gets a full-size picture to go on with. Its
  // 0xFF is outside the colours 0 to 15, so colour checks on it fail too.
  return shot ? *shot : support::Screenshot{640, 350, std::vector<std::uint8_t>(640 * 350, 0xFF)};
}

}  // namespace uitest
