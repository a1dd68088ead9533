#pragma once
// A headless machine in the 640 x 350 graphics mode, and helpers to look at its pages.

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/graphics/graphics.h"
#include "platform/machine/video.h"
#include "support/headless_machine.h"

namespace graphics_test {

// A page's pixels, row by row; at(x, y) reads one. Blank unless copied from a page.
struct PageCopy {
  std::vector<std::uint8_t> pixels = std::vector<std::uint8_t>(machine::kScreenWidth * machine::kScreenHeight);
  int at(int x, int y) const { return pixels[y * machine::kScreenWidth + x]; }
};

class GraphicsTest : public ::testing::Test {
 protected:
  GraphicsTest() {
    graphics::registerfarbgidriver(graphics::egavgaDriver);
    int driver = graphics::EGA, mode = graphics::EGAHI;
    graphics::initgraph(&driver, &mode, "");
  }

  int pixel(int page, int x, int y) const { return machine_.pixel(page, x, y); }
  machine::Page& page(int index) { return machine_.machine().video().page(index); }

  // Fills a page with a pattern of every colour, so that changes show.
  void scribble(int index) {
    for (int y = 0; y < machine::kScreenHeight; ++y)
      for (int x = 0; x < machine::kScreenWidth; ++x)
        page(index)[y][x] = static_cast<std::uint8_t>((x * 7 + y * 3) % 16);
  }

  PageCopy copyOf(int index) {
    PageCopy copy;
    std::memcpy(copy.pixels.data(), &page(index), copy.pixels.size());
    return copy;
  }

  // How many pixels of the page differ from the copy (a blank page when none is given).
  int changedPixels(int index, const PageCopy& before = {}) {
    int changed = 0;
    for (int y = 0; y < machine::kScreenHeight; ++y)
      for (int x = 0; x < machine::kScreenWidth; ++x) changed += page(index)[y][x] != before.at(x, y);
    return changed;
  }

  support::HeadlessMachine machine_;
};

}  // namespace graphics_test
