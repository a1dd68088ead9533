#pragma once
// The window that shows page 0: 640 x 350 pixels stretched to the 4:3 shape they had on a
// monitor, letterboxed, scaled sharply (whole-pixel enlargement first, then a smooth
// reduction to the window, so that every row keeps its height), in one pass on the
// processor along the axes that the page does not fit a whole number of times; the
// renderer enlarges the rest by whole pixels.

#include <SDL.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/host/page_pixels.h"
#include "platform/host/scaling.h"
#include "platform/machine/video.h"

namespace host {

// The pixel of each palette index in an SDL pixel format.
PixelLookup pixelLookupFor(std::uint32_t pixelFormat);

// The window's picture area for a drawable of the given size: 4:3, centred.
SDL_Rect pictureArea(int width, int height);

class SdlScreen {
 public:
  // Nothing, with SDL's reason in *error, when no window can be opened.
  static std::unique_ptr<SdlScreen> open(const char* title, std::string* error);
  ~SdlScreen();
  SdlScreen(const SdlScreen&) = delete;
  SdlScreen& operator=(const SdlScreen&) = delete;

  // Whether page 0 was written, the mode changed or the window needs drawing again since
  // the last present.
  bool behind(const machine::Video& video) const;
  // Shows page 0, or the text screen in text mode, when it differs from what is shown or the
  // window needs drawing again.
  void present(const machine::Video& video);
  void redrawNeeded() { stale_ = true; }
  void toggleFullScreen();
  int refreshRateHz() const;
  SDL_Window* window() const { return window_; }

 private:
  SdlScreen(SDL_Window* window, SDL_Renderer* renderer) : window_(window), renderer_(renderer) {}
  bool createPageTexture(std::string* error);
  // The shown page scaled into the picture texture, made anew for the area's size; false
  // when the renderer has no texture of that size.
  bool paintPicture(const SDL_Rect& area);
  void draw(bool graphics, const SDL_Rect& area, bool pictureReady);
  void drawText(const machine::TextScreen& text, const SDL_Rect& area);

  SDL_Window* window_;
  SDL_Renderer* renderer_;
  SDL_Texture* page_ = nullptr;
  std::uint32_t pageFormat_ = SDL_PIXELFORMAT_ARGB8888;
  SDL_Texture* picture_ = nullptr;
  SDL_Texture* text_ = nullptr;         // the text screen, made at its first showing
  int areaWidth_ = 0, areaHeight_ = 0;  // that the picture texture was made for
  AxisSampling across_, down_;
  std::vector<std::uint32_t> pagePixels_, scaledRows_;
  PixelLookup lookup_{};
  bool stale_ = true;
  bool coveringDisplay_ = false;  // full screen made by hand, without a window manager
  SDL_Rect windowed_{};           // where the window was before
  bool shownGraphics_ = false;
  std::uint32_t shownWrites_ = 0;
  machine::Page shown_{};
};

}  // namespace host
