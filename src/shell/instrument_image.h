#pragma once
// The dial transfer buffer: one image buffer through which every dial is copied from
// page 1 to page 0. Overlays that cover a small area borrow it to save what lies beneath,
// since it holds nothing between two dial drawings: the quit question and the output-device
// dialog.

#include "platform/graphics/graphics.h"

namespace shell {

extern graphics::ImageBuffer instrumentImage;

// Start-up, once: the buffer, large enough for the dials (121 x 101 pixels) and for every
// area that borrows it, lent to the dials for the run. False without the memory for it.
bool allocateInstrumentImage();

}  // namespace shell
