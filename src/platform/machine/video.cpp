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
  noteShownPageWritten();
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
