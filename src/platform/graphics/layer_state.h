#pragma once
// The drawing layer's own state, shared by its operations.

#include <cstdint>

#include "platform/graphics/graphics.h"
#include "platform/machine/video.h"

namespace graphics::detail {

inline constexpr std::uint8_t kBackground = 0;
inline constexpr int kMaxColour = 15;

// What initgraph and setgraphmode set back.
struct Settings {
  int activePage = 0;
  int colour = kMaxColour;
  int fillPattern = SOLID_FILL;
  int fillColour = kMaxColour;
  std::uint16_t linePattern = 0xFFFF;
  int writeMode = COPY_PUT;
};

struct LayerState {
  bool driverRegistered = false;
  bool initialised = false;
  int result = grOk;
  Settings settings;
};

LayerState& layer();
// The active page of the running program's machine.
machine::Page& drawingPage();

// One pixel in the given write mode; off-page pixels are ignored, and video memory only
// ever holds palette indices.
inline void plot(machine::Page& page, long long x, long long y, int colour, int writeMode) {
  if (x < 0 || y < 0 || x >= machine::kScreenWidth || y >= machine::kScreenHeight) return;
  std::uint8_t& pixel = page[y][x];
  const auto index = static_cast<std::uint8_t>(colour & kMaxColour);
  if (writeMode == XOR_PUT) pixel ^= index;
  else pixel = index;
}

}  // namespace graphics::detail
