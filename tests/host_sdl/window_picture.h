#pragma once
// What a program's window shows, read back from the X server, looked at in the
// coordinates of the page it shows: page pixel (x, y) is the window pixel at its centre
// inside the 4:3 picture area.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace support {

struct WindowPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // 0xRRGGBB, row by row

  // The window's pixel at the centre of page pixel (x, y).
  std::uint32_t atPage(int x, int y) const;
  // Whether the window shows the EGA colour there, give or take the smoothing of the scale.
  bool shows(int x, int y, int colour) const;
  // How many page pixels of the rectangle, inclusive, the window shows in the colour.
  int countInPage(int left, int top, int right, int bottom, int colour) const;
};

// The window's contents; nothing when the server cannot give them.
std::optional<WindowPicture> captureWindow(const std::string& display, const std::string& window);

}  // namespace support
