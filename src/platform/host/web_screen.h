#pragma once
// Page 0 on the page's canvas, or the text screen before graphics mode: the canvas holds the
// picture enlarged by whole pixels and the page scales it to the 4:3 shape smoothly, so the
// window host's sharp scaling is kept and each pixel of page 0 can be read back whole.

#include <cstdint>
#include <vector>

#include "platform/host/page_pixels.h"
#include "platform/machine/video.h"

namespace host {

// The pixels of page 0, or of the text screen in text mode, as the canvas takes them; the
// width is 640, the height 350 or 400.
struct CanvasPicture {
  std::vector<std::uint32_t> pixels;
  int width = 0, height = 0;
};
const PixelLookup& canvasLookup();
void pagePicture(const machine::Page& page, CanvasPicture& picture);

class WebScreen {
 public:
  bool behind(const machine::Video& video) const;
  void present(const machine::Video& video);

 private:
  CanvasPicture picture_;
  bool shownOnce_ = false;
  bool shownGraphics_ = false;
  std::uint32_t shownWrites_ = 0;
};

}  // namespace host
