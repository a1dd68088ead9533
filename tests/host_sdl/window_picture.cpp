/*
 * Captures an X window's pixels and checks them against EGA colours at page coordinates.
 * captureWindow copies the window into a WindowPicture; atPage maps a page position through the
 * same pictureArea the host uses, and shows and countInPage build on it.
 */
#include "window_picture.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdlib>

#include "platform/host/sdl_screen.h"

namespace support {
namespace {

constexpr int kTolerance = 40;  // per channel, for the blend of the scale's smoothing

// Each channel may differ by up to kTolerance, inclusive; the colour index wraps to the palette's
// 16 entries.
bool near(std::uint32_t pixel, int colour) {
  const machine::Rgb want = machine::kEgaPalette[static_cast<std::size_t>(colour) & 15];
  const auto close = [](int a, int b) { return std::abs(a - b) <= kTolerance; };
  return close(static_cast<int>(pixel >> 16 & 0xFF), want.r) && close(static_cast<int>(pixel >> 8 & 0xFF), want.g) &&
         close(static_cast<int>(pixel & 0xFF), want.b);
}

// A window that has gone away meanwhile is an answer, not the end of the test.
int ignoreError(Display*, XErrorEvent*) { return 0; }

}  // namespace

std::uint32_t WindowPicture::atPage(int x, int y) const {
  const SDL_Rect area = host::pictureArea(width, height);
  // Aims at the centre of the page pixel, away from the blended edges. With a 640-pixel page in an
  // area 1280 wide, x = 3 gives 7 * 1280 / 1280 = 7, within its columns 6 and 7.
  const int wx = area.x + (2 * x + 1) * area.w / (2 * machine::kScreenWidth);
  const int wy = area.y + (2 * y + 1) * area.h / (2 * machine::kScreenHeight);
  if (wx < 0 || wy < 0 || wx >= width || wy >= height) return 0;
  return pixels[static_cast<std::size_t>(wy) * width + wx];
}

bool WindowPicture::shows(int x, int y, int colour) const { return near(atPage(x, y), colour); }

// Both corners are inclusive: 0 to 9 covers ten columns.
int WindowPicture::countInPage(int left, int top, int right, int bottom, int colour) const {
  int count = 0;
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x) count += shows(x, y, colour);
  return count;
}

std::optional<WindowPicture> captureWindow(const std::string& display, const std::string& window) {
  Display* server = XOpenDisplay(display.c_str());
  if (!server) return std::nullopt;
  const Window target = std::strtoul(window.c_str(), nullptr, 10);
  // Xlib's default handler ends the process on an error. The handler is shared by the whole
  // process, so the previous one is put back at the end.
  const auto previousHandler = XSetErrorHandler(ignoreError);
  std::optional<WindowPicture> picture;
  XWindowAttributes attributes{};
  // XGetImage fails with an error on a window that is not viewable; such a window gives an empty
  // result.
  if (XGetWindowAttributes(server, target, &attributes) && attributes.map_state == IsViewable) {
    if (XImage* image = XGetImage(server, target, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap)) {
      picture = WindowPicture{attributes.width, attributes.height, {}};
      picture->pixels.reserve(static_cast<std::size_t>(attributes.width) * attributes.height);
      for (int y = 0; y < attributes.height; ++y)
        for (int x = 0; x < attributes.width; ++x)
          picture->pixels.push_back(static_cast<std::uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFF);
      XDestroyImage(image);
    }
  }
  // Closing the connection still processes outstanding errors, so the handler is restored only
  // after it.
  XCloseDisplay(server);
  XSetErrorHandler(previousHandler);
  return picture;
}

}  // namespace support
