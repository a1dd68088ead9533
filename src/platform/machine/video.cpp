/*
 * Keeps the adapter's mode, registers and text screen in the state given to it. Mode sets and text
 * output end by moving the page 0 write counter, which tells the host to show the screen again.
 */
#include "platform/machine/video.h"

#include <cstring>

namespace machine {

// The pages are cleared first, so that the counter moved by the second call covers the clearing
// too.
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

void Video::writeText(std::string_view cp866) {
  TextScreen& text = state_.text;
  const auto newLine = [&text] {
    text.column = 0;
    if (text.row + 1 < kTextRows) {
      ++text.row;
      return;
    }
    // Rows 1 to 24 move up over row 0; the two areas overlap, which memcpy would not allow.
    std::memmove(text.cells[0], text.cells[1], sizeof text.cells - sizeof text.cells[0]);
    std::memset(text.cells[kTextRows - 1], ' ', kTextColumns);
  };
  for (const char c : cp866) {
    if (c == '\n') {
      newLine();
    } else if (c == '\r') {
      text.column = 0;
    } else if (c == '\b') {
      if (text.column > 0) --text.column;
    } else {
      // The wrap waits for the next character: after 80 characters the column rests at 80, and a
      // line feed then moves down one row, not two.
      if (text.column == kTextColumns) newLine();
      text.cells[text.row][text.column++] = static_cast<std::uint8_t>(c);
    }
  }
  noteShownPageWritten();
}

WriteFunction Video::writeFunction() const {
  return static_cast<WriteFunction>((state_.graphicsControllerRegisters[3] >> 3) & 3);
}

}  // namespace machine
