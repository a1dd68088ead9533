/*
 * Sizes the one shared image buffer for its largest user and lends it to the dials.
 */
#include "shell/instrument_image.h"

#include <algorithm>

#include "replay/instruments.h"
#include "ui/notices.h"

namespace shell {

graphics::ImageBuffer instrumentImage;

bool allocateInstrumentImage() {
  const unsigned dial = graphics::imagesize(0, 0, 120, 100);
  // Corners are inclusive, 145 x 43 pixels; outputDeviceDialog must save the same area.
  const unsigned outputDeviceDialog = graphics::imagesize(208, 52, 352, 94);
  instrumentImage = graphics::allocateImage(std::max({dial, ui::quitQuestionImageSize(), outputDeviceDialog}));
  replay::lendInstrumentImage(instrumentImage);
  return static_cast<bool>(instrumentImage);
}

}  // namespace shell
