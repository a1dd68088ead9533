/*
 * Turns the machine's screen into 32-bit pixels and hands them to the page. present() asks
 * behind() whether the mode or the write count has changed and draws only then. Both kinds of
 * screen take their colours from the one table of canvasLookup().
 */
#include "platform/host/web_screen.h"

#include "platform/host/page_shot.h"
#include "platform/host/web_page.h"

namespace host {

const PixelLookup& canvasLookup() {
  // Built on the first call and kept, so the palette is converted once.
  static const PixelLookup lookup = [] {
    PixelLookup table{};
    for (std::size_t i = 0; i < table.size(); ++i)
      table[i] = canvasPixel(machine::kEgaPalette[i].r, machine::kEgaPalette[i].g, machine::kEgaPalette[i].b);
    return table;
  }();
  return lookup;
}

void pagePicture(const machine::Page& page, CanvasPicture& picture) {
  picture.width = machine::kScreenWidth;
  picture.height = machine::kScreenHeight;
  picture.pixels.resize(static_cast<std::size_t>(picture.width) * picture.height);
  // The last argument is a row's length in bytes: 640 pixels of 4 bytes make 2560.
  convertPage(page, canvasLookup(), picture.pixels.data(), picture.width * 4);
}

bool WebScreen::behind(const machine::Video& video) const {
  const bool graphics = video.mode() == machine::VideoMode::Graphics;
  // Without shownOnce_, a text screen with a write count of 0 would match the initial fields and
  // not be drawn.
  return !shownOnce_ || graphics != shownGraphics_ || video.shownPageWrites() != shownWrites_;
}

void WebScreen::present(const machine::Video& video) {
  if (!behind(video)) return;
  shownOnce_ = true;
  shownGraphics_ = video.mode() == machine::VideoMode::Graphics;
  shownWrites_ = video.shownPageWrites();
  if (shownGraphics_) {
    pagePicture(video.page(0), picture_);
  } else {
    picture_.width = kTextWidth;
    picture_.height = kTextHeight;
    picture_.pixels.resize(static_cast<std::size_t>(kTextWidth) * kTextHeight);
    convertText(video.text(), canvasLookup(), picture_.pixels.data(), kTextWidth * 4);
  }
  tev_web_present(picture_.pixels.data(), picture_.width, picture_.height);
}

// In the page a shot is what the canvas shows of page 0, kept by the page under its name.
std::string takePageShot(const machine::Page& page, const std::string& name) {
  // A picture of its own leaves what WebScreen holds and has recorded as shown untouched.
  CanvasPicture picture;
  pagePicture(page, picture);
  tev_web_shot(name.c_str(), picture.pixels.data(), picture.width, picture.height);
  return "";
}

}  // namespace host
