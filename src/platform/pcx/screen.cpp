/*
 * Copies a run straight into the page when the write function is Replace, and otherwise writes
 * each pixel through writePixel, which takes the function into account.
 */
#include "platform/pcx/screen.h"

#include <cstring>

#include "platform/pcx/toolkit_state.h"

namespace pcx {

void drawRun(int page, int x, int y, const std::uint8_t* indices, int count) {
  auto& video = pcx::video();
  if (video.writeFunction() == machine::WriteFunction::Replace) {
    std::memcpy(&video.page(page)[y][x], indices, static_cast<std::size_t>(count));
    return;
  }
  for (int i = 0; i < count; ++i) video.writePixel(page, x + i, y, indices[i]);
}

}  // namespace pcx
