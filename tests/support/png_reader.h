#pragma once
// Reads a screenshot back as palette indices, for checking pixels of a whole program's run.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace support {

struct Screenshot {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> indices;  // row by row
  std::uint8_t at(int x, int y) const { return indices[static_cast<std::size_t>(y) * width + x]; }
  // The pixels of a colour in a rectangle, corners inclusive.
  int count(int colour, int x1, int y1, int x2, int y2) const {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) n += at(x, y) == colour;
    return n;
  }
};

// An indexed PNG as the headless host writes it; nothing when it cannot be read.
std::optional<Screenshot> readScreenshot(const std::string& path);

}  // namespace support
