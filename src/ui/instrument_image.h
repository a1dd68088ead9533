#pragma once
// The dial transfer buffer: one image buffer through which every dial is copied from
// page 1 to page 0. Overlays that cover a small area borrow it to save what lies beneath,
// since it holds nothing between two dial drawings. Allocated once at start-up.

#include "platform/graphics/graphics.h"

namespace ui {

extern graphics::ImageBuffer instrumentImage;

// Bytes for the dials (121 x 101 pixels) and for every area that borrows the buffer.
unsigned instrumentImageSize();

}  // namespace ui
