#include "platform/machine/video.h"

#include <cstring>

namespace machine {

void Video::setMode(VideoMode mode) {
  std::memset(state_.pages, 0, sizeof state_.pages);
  setModeKeepingMemory(mode);
}

void Video::setModeKeepingMemory(VideoMode mode) {
  std::memset(state_.graphicsControllerRegisters, 0, sizeof state_.graphicsControllerRegisters);
  state_.graphicsControllerRegisters[8] = 0xFF;  // bit mask: every pixel
  state_.graphicsControllerIndex = 0;
  state_.mode = mode;
}

void Video::writePixel(int pageIndex, int x, int y, std::uint8_t colour) {
  if (!onScreen(x, y)) return;
  std::uint8_t& pixel = page(pageIndex)[y][x];
  colour &= 0x0F;
  switch (writeFunction()) {
    case WriteFunction::Replace: pixel = colour; break;
    case WriteFunction::And: pixel &= colour; break;
    case WriteFunction::Or: pixel |= colour; break;
    case WriteFunction::Xor: pixel ^= colour; break;
  }
}

std::uint8_t Video::graphicsControllerRegister(std::uint8_t index) const {
  return index < sizeof state_.graphicsControllerRegisters ? state_.graphicsControllerRegisters[index] : 0xFF;
}

void Video::setGraphicsControllerRegister(std::uint8_t index, std::uint8_t value) {
  if (index < sizeof state_.graphicsControllerRegisters) state_.graphicsControllerRegisters[index] = value;
}

WriteFunction Video::writeFunction() const {
  return static_cast<WriteFunction>((state_.graphicsControllerRegisters[3] >> 3) & 3);
}

}  // namespace machine
