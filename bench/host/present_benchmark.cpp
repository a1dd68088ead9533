// Presenting a changed page 0 into a real 1280 x 960 window on a virtual X display, with
// SDL's default renderer there (OpenGL in software on a machine without a GPU driver):
//   PresentChangedPage   the host's whole present: page compared and copied, indices turned
//                        into pixels, the texture updated, the picture scaled sharply to 4:3
//                        and shown
//   SdlMinimum           SDL's own least for a frame in the same window: one update of a
//                        640 x 350 texture, one copy of it to the window, shown
//   ConvertPage          the index-to-pixel conversion alone, in memory
// Each iteration is one frame; times are wall-clock.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <stdlib.h>

#include <memory>
#include <vector>

#include "platform/host/sdl_screen.h"
#include "platform/machine/machine.h"
#include "x_display.h"

namespace {

constexpr int kWindowWidth = 1280, kWindowHeight = 960;
constexpr const char* kPresentLabel = "present of a changed page into a 1280 x 960 window";

void drawPattern(machine::Page& page, int seed) {
  for (int y = 0; y < machine::kScreenHeight; ++y)
    for (int x = 0; x < machine::kScreenWidth; ++x)
      page[y][x] = static_cast<std::uint8_t>((x / 7 + y / 5 + seed) & 0x0F);
}

// A virtual display for SDL's X11 driver, for the life of the benchmark.
class VirtualScreen {
 public:
  VirtualScreen() {
    if (!support::XDisplay::toolsInstalled() || !display_.running()) return;
    setenv("DISPLAY", display_.name().c_str(), 1);
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    ready_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  }
  ~VirtualScreen() {
    if (ready_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  bool ready() const { return ready_; }

 private:
  support::XDisplay display_;
  bool ready_ = false;
};

// Gives the window its size and lets the server take it.
bool sizeWindow(SDL_Window* window) {
  SDL_SetWindowSize(window, kWindowWidth, kWindowHeight);
  for (int i = 0; i < 500; ++i) {
    SDL_PumpEvents();
    int width = 0, height = 0;
    SDL_GetWindowSize(window, &width, &height);
    if (width == kWindowWidth && height == kWindowHeight) return true;
    SDL_Delay(10);
  }
  return false;
}

void PresentChangedPage(benchmark::State& state) {
  VirtualScreen screenOfX;
  if (!screenOfX.ready()) {
    state.SkipWithError("no virtual X display (Xvfb)");
    return;
  }
  std::string error;
  auto screen = host::SdlScreen::open("bench", &error);
  SDL_Window* window = SDL_GetWindowFromID(1);
  if (!screen || !window) {
    state.SkipWithError(error.c_str());
    return;
  }
  if (!sizeWindow(window)) {
    state.SkipWithError("the window did not take its size");
    return;
  }
  state.SetLabel(kPresentLabel);
  machine::Machine machine;
  machine.video().setMode(machine::VideoMode::Graphics);
  screen->present(machine.video());
  int frame = 0;
  for (auto _ : state) {
    state.PauseTiming();
    drawPattern(machine.video().page(0), ++frame);
    state.ResumeTiming();
    screen->present(machine.video());
  }
}
BENCHMARK(PresentChangedPage)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

void SdlMinimum(benchmark::State& state) {
  VirtualScreen screenOfX;
  if (!screenOfX.ready()) {
    state.SkipWithError("no virtual X display (Xvfb)");
    return;
  }
  SDL_Window* window = SDL_CreateWindow("bench", 0, 0, kWindowWidth, kWindowHeight, 0);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
  SDL_Texture* texture = renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                                      machine::kScreenWidth, machine::kScreenHeight)
                                  : nullptr;
  if (!texture) {
    state.SkipWithError(SDL_GetError());
  } else {
    state.SetLabel(kPresentLabel);
    sizeWindow(window);
    std::vector<std::uint32_t> pixels(machine::kScreenWidth * machine::kScreenHeight);
    std::uint32_t frame = 0;
    for (auto _ : state) {
      state.PauseTiming();
      for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = (i / 7 + ++frame) * 0x010101u;
      state.ResumeTiming();
      SDL_UpdateTexture(texture, nullptr, pixels.data(), machine::kScreenWidth * 4);
      SDL_RenderCopy(renderer, texture, nullptr, nullptr);
      SDL_RenderPresent(renderer);
    }
  }
  if (texture) SDL_DestroyTexture(texture);
  if (renderer) SDL_DestroyRenderer(renderer);
  if (window) SDL_DestroyWindow(window);
}
BENCHMARK(SdlMinimum)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

void ConvertPage(benchmark::State& state) {
  static machine::Page page{};
  drawPattern(page, 0);
  const host::PixelLookup lookup = host::pixelLookupFor(SDL_PIXELFORMAT_RGB888);
  static std::uint32_t pixels[machine::kScreenHeight][machine::kScreenWidth];
  state.SetLabel("page indices to pixels, in memory");
  for (auto _ : state) {
    host::convertPage(page, lookup, pixels, sizeof pixels[0]);
    benchmark::DoNotOptimize(pixels);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(ConvertPage)->Unit(benchmark::kMillisecond);

}  // namespace
