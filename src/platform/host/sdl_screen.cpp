#include "platform/host/sdl_screen.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <cstring>
#include <optional>

namespace host {
namespace {

constexpr int kPictureWidth = 4, kPictureHeight = 3;
constexpr int kDefaultRefreshHz = 60;

// The window a window property of `window` names, if any.
std::optional<Window> windowProperty(Display* display, Window window, Atom property) {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* value = nullptr;
  std::optional<Window> named;
  if (XGetWindowProperty(display, window, property, 0, 1, False, XA_WINDOW, &type, &format, &count, &after, &value) ==
          Success &&
      type == XA_WINDOW && format == 32 && count == 1)
    named = *reinterpret_cast<Window*>(value);
  if (value) XFree(value);
  return named;
}

// Whether a window manager looks after the window's display: on X, one that says so on the
// root window with _NET_SUPPORTING_WM_CHECK, as window managers announce themselves, naming
// a window of its own that is still there and names itself the same way (a window manager
// that has exited leaves the root's property behind); elsewhere the system is one.
bool underWindowManager(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
  Display* display = info.info.x11.display;
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == 0) return false;
  const Window root = DefaultRootWindow(display);
  const auto named = windowProperty(display, root, check);
  if (!named) return false;
  // Asked of a window that is gone, the server would answer with an error, which ends the
  // run: the window is looked for among the root's children first.
  Window parent = 0, rootReturned = 0, *children = nullptr;
  unsigned int childCount = 0;
  bool there = false;
  if (XQueryTree(display, root, &rootReturned, &parent, &children, &childCount)) {
    there = std::find(children, children + childCount, *named) != children + childCount;
    if (children) XFree(children);
  }
  return there && windowProperty(display, *named, check) == named;
}

}  // namespace

PixelLookup pixelLookupFor(std::uint32_t pixelFormat) {
  PixelLookup lookup{};
  SDL_PixelFormat* format = SDL_AllocFormat(pixelFormat);
  if (!format) return lookup;
  for (std::size_t i = 0; i < lookup.size(); ++i) {
    const machine::Rgb colour = machine::kEgaPalette[i];
    lookup[i] = SDL_MapRGBA(format, colour.r, colour.g, colour.b, 0xFF);
  }
  SDL_FreeFormat(format);
  return lookup;
}

SDL_Rect pictureArea(int width, int height) {
  SDL_Rect area{0, 0, width, height};
  if (width * kPictureHeight > height * kPictureWidth)
    area.w = height * kPictureWidth / kPictureHeight;
  else
    area.h = width * kPictureHeight / kPictureWidth;
  area.x = (width - area.w) / 2;
  area.y = (height - area.h) / 2;
  return area;
}

std::unique_ptr<SdlScreen> SdlScreen::open(const char* title, std::string* error) {
  // The largest whole multiple of 640 x 480 that leaves a margin on the desktop.
  SDL_Rect usable{0, 0, 1280, 1024};
  SDL_GetDisplayUsableBounds(0, &usable);
  int scale = 1;
  while (640 * (scale + 1) <= usable.w * 9 / 10 && 480 * (scale + 1) <= usable.h * 9 / 10) ++scale;

  SDL_Window* window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640 * scale, 480 * scale,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) {
    *error = SDL_GetError();
    return nullptr;
  }
  // Smaller, the 8-pixel letters would lose rows and columns.
  SDL_SetWindowMinimumSize(window, 640, 480);
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    *error = SDL_GetError();
    SDL_DestroyWindow(window);
    return nullptr;
  }
  std::unique_ptr<SdlScreen> screen(new SdlScreen(window, renderer));
  if (!screen->createPageTexture(error)) return nullptr;
  return screen;
}

SdlScreen::~SdlScreen() {
  if (text_) SDL_DestroyTexture(text_);
  if (picture_) SDL_DestroyTexture(picture_);
  if (page_) SDL_DestroyTexture(page_);
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
}

bool SdlScreen::createPageTexture(std::string* error) {
  // The window's own format when the renderer takes it, so that nothing converts again.
  const std::uint32_t windowFormat = SDL_GetWindowPixelFormat(window_);
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer_, &info) == 0 && !SDL_ISPIXELFORMAT_FOURCC(windowFormat) &&
      SDL_BYTESPERPIXEL(windowFormat) == 4) {
    for (std::uint32_t i = 0; i < info.num_texture_formats; ++i)
      if (info.texture_formats[i] == windowFormat) pageFormat_ = windowFormat;
  }
  page_ = SDL_CreateTexture(renderer_, pageFormat_, SDL_TEXTUREACCESS_STREAMING, machine::kScreenWidth,
                            machine::kScreenHeight);
  if (!page_) {
    *error = SDL_GetError();
    return false;
  }
  SDL_SetTextureScaleMode(page_, SDL_ScaleModeNearest);
  lookup_ = pixelLookupFor(pageFormat_);
  return true;
}

bool SdlScreen::paintPicture(const SDL_Rect& area) {
  if (area.w <= 0 || area.h <= 0) return false;
  if (!picture_ || area.w != areaWidth_ || area.h != areaHeight_) {
    if (picture_) SDL_DestroyTexture(picture_);
    // Along an axis that the page fits a whole number of times the renderer's nearest
    // scaling is exact and costs nothing; only the other axes are scaled here.
    const int width = area.w % machine::kScreenWidth == 0 ? machine::kScreenWidth : area.w;
    const int height = area.h % machine::kScreenHeight == 0 ? machine::kScreenHeight : area.h;
    picture_ = SDL_CreateTexture(renderer_, pageFormat_, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (picture_) SDL_SetTextureScaleMode(picture_, SDL_ScaleModeNearest);
    areaWidth_ = area.w;
    areaHeight_ = area.h;
    across_ = sharpSampling(machine::kScreenWidth, width);
    down_ = sharpSampling(machine::kScreenHeight, height);
  }
  if (!picture_) return false;
  pagePixels_.resize(machine::kScreenWidth * machine::kScreenHeight);
  convertPage(shown_, lookup_, pagePixels_.data(), machine::kScreenWidth * 4);
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(picture_, nullptr, &pixels, &pitch) != 0) return false;
  scalePicture(pagePixels_.data(), machine::kScreenWidth, across_, down_, pixels, pitch, scaledRows_);
  SDL_UnlockTexture(picture_);
  return true;
}

void SdlScreen::draw(bool graphics, const SDL_Rect& area, bool pictureReady) {
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0xFF);
  SDL_RenderClear(renderer_);
  if (graphics && pictureReady) {
    SDL_RenderCopy(renderer_, picture_, nullptr, &area);
  } else if (graphics) {
    // A renderer without a texture of the area's size: the page scaled by the renderer.
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(page_, nullptr, &pixels, &pitch) == 0) {
      convertPage(shown_, lookup_, pixels, pitch);
      SDL_UnlockTexture(page_);
    }
    SDL_SetTextureScaleMode(page_, SDL_ScaleModeLinear);
    SDL_RenderCopy(renderer_, page_, nullptr, &area);
  }
  SDL_RenderPresent(renderer_);
}

void SdlScreen::drawText(const machine::TextScreen& text, const SDL_Rect& area) {
  if (!text_) {
    text_ = SDL_CreateTexture(renderer_, pageFormat_, SDL_TEXTUREACCESS_STREAMING, kTextWidth, kTextHeight);
    if (text_) SDL_SetTextureScaleMode(text_, SDL_ScaleModeLinear);
  }
  void* pixels = nullptr;
  int pitch = 0;
  if (text_ && SDL_LockTexture(text_, nullptr, &pixels, &pitch) == 0) {
    convertText(text, lookup_, pixels, pitch);
    SDL_UnlockTexture(text_);
  }
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0xFF);
  SDL_RenderClear(renderer_);
  if (text_) SDL_RenderCopy(renderer_, text_, nullptr, &area);
  SDL_RenderPresent(renderer_);
}

bool SdlScreen::behind(const machine::Video& video) const {
  const bool graphics = video.mode() == machine::VideoMode::Graphics;
  return stale_ || graphics != shownGraphics_ || video.shownPageWrites() != shownWrites_;
}

void SdlScreen::present(const machine::Video& video) {
  if (!behind(video)) return;
  const bool graphics = video.mode() == machine::VideoMode::Graphics;
  // Taken before the copy, so that a write during it is shown by the next present.
  const std::uint32_t writes = video.shownPageWrites();
  const bool written = graphics && writes != shownWrites_;
  if (!graphics) {
    shownWrites_ = writes;
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    drawText(video.text(), pictureArea(width, height));
    stale_ = false;
    shownGraphics_ = false;
    return;
  }
  shownWrites_ = writes;
  const machine::Page& page = video.page(0);
  const bool changed = written && std::memcmp(shown_, page, sizeof shown_) != 0;
  if (!changed && !stale_ && graphics == shownGraphics_) return;
  if (changed) std::memcpy(shown_, page, sizeof shown_);
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  const SDL_Rect area = pictureArea(width, height);
  // The scaled picture is kept unless the page or the area changed or the window asks to be
  // drawn anew, which may have lost its textures.
  bool pictureReady = picture_ && area.w == areaWidth_ && area.h == areaHeight_ && !changed && !stale_;
  if (graphics && !pictureReady) pictureReady = paintPicture(area);
  draw(graphics, area, pictureReady);
  stale_ = false;
  shownGraphics_ = graphics;
}

void SdlScreen::toggleFullScreen() {
  const bool full = coveringDisplay_ || (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
  if (!underWindowManager(window_)) {
    // Full screen is a window manager's to give: without one the window itself is made to
    // cover the display, and put back where it was.
    if (!full) {
      SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
      SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
      SDL_Rect display{0, 0, windowed_.w, windowed_.h};
      SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window_), 0), &display);
      SDL_SetWindowBordered(window_, SDL_FALSE);
      SDL_SetWindowPosition(window_, display.x, display.y);
      SDL_SetWindowSize(window_, display.w, display.h);
    } else {
      SDL_SetWindowBordered(window_, SDL_TRUE);
      SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
      SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
    }
    coveringDisplay_ = !full;
  } else {
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  }
  SDL_ShowCursor(full ? SDL_ENABLE : SDL_DISABLE);
  stale_ = true;
}

int SdlScreen::refreshRateHz() const {
  SDL_DisplayMode mode{};
  const int display = SDL_GetWindowDisplayIndex(window_);
  if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
  return kDefaultRefreshHz;
}

}  // namespace host
