#pragma once
// The drawing layer's own state, shared by its operations.

#include <cstdint>

#include "platform/graphics/graphics.h"
#include "platform/machine/machine.h"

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
  machine::Machine* machine = nullptr;  // the one the program's reset gave
  bool driverRegistered = false;
  bool initialised = false;
  int result = grOk;
  Settings settings;
};

LayerState& layer();
// The layer's machine, its video, and its active page.
machine::Machine& drawingMachine();
machine::Video& video();
machine::Page& drawingPage();
// The active page for reading, which leaves page 0 marked as unchanged.
const machine::Page& readingPage();

// How a write mode combines a pixel with video memory.
inline machine::WriteFunction writeFunctionOf(int writeMode) {
  return writeMode == XOR_PUT ? machine::WriteFunction::Xor : machine::WriteFunction::Replace;
}

}  // namespace graphics::detail
