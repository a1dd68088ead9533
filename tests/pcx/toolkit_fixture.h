#pragma once
// A machine, a data directory and the toolkit set up as both programs set it up.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/pcx/codec.h"
#include "platform/pcx/toolkit.h"
#include "support/headless_machine.h"
#include "support/temp_directory.h"

namespace fixture {

class ToolkitTest : public testing::Test {
 protected:
  ToolkitTest() { pcx::selectDisplayType(pcx::kEga640x350); }

  machine::Video& video() { return machine.machine().video(); }
  std::uint8_t pixel(int page, int x, int y) { return machine.pixel(page, x, y); }
  void fillPage(int page, std::uint8_t colour) {
    for (auto& row : video().page(page)) std::fill(std::begin(row), std::end(row), colour);
  }
  // A page every pixel of which tells where it is.
  void patternPage(int page, int seed) {
    for (int y = 0; y < 350; ++y) {
      for (int x = 0; x < 640; ++x)
        video().page(page)[y][x] = static_cast<std::uint8_t>((x * 7 + y * 3 + seed + (x / 5) * (y / 3)) & 15);
    }
  }
  static std::string bytes(const std::vector<std::uint8_t>& data) { return std::string(data.begin(), data.end()); }
  static pcx::Image picture(int width, int height, int seed = 0) {
    pcx::Image image{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height)};
    for (std::size_t i = 0; i < image.pixels.size(); ++i)
      image.pixels[i] = static_cast<std::uint8_t>((i * 5 + seed + i / 7) & 15);
    return image;
  }

  support::HeadlessMachine machine;
  support::TempDirectory directory;
};

}  // namespace fixture
