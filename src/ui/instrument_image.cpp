/*
 * Defines the shared buffer and works out a size that suits each of its uses.
 */
#include "ui/instrument_image.h"

#include <algorithm>

namespace ui {

graphics::ImageBuffer instrumentImage;

// The largest area decides, as the buffer holds one image at a time.
unsigned instrumentImageSize() {
  const unsigned dial = graphics::imagesize(0, 0, 120, 100);
  const unsigned quitQuestion = graphics::imagesize(214, 161, 440, 189);
  const unsigned outputDeviceDialog = graphics::imagesize(208, 52, 352, 94);
  return std::max({dial, quitQuestion, outputDeviceDialog});
}

}  // namespace ui
