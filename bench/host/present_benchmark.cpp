// Presenting page 0: the page's indices turned into the window's pixels in the streaming
// texture, as every frame does.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstring>

#include "platform/host/sdl_screen.h"

namespace {

machine::Page& testPage() {
  static machine::Page page{};
  for (int y = 0; y < machine::kScreenHeight; ++y)
    for (int x = 0; x < machine::kScreenWidth; ++x) page[y][x] = static_cast<std::uint8_t>((x / 7 + y / 5) & 0x0F);
  return page;
}

void BM_ConvertPageToPixels(benchmark::State& state) {
  const machine::Page& page = testPage();
  const host::PixelLookup lookup = host::pixelLookupFor(SDL_PIXELFORMAT_RGB888);
  static std::uint32_t pixels[machine::kScreenHeight][machine::kScreenWidth];
  for (auto _ : state) {
    host::convertPage(page, lookup, pixels, sizeof pixels[0]);
    benchmark::DoNotOptimize(pixels);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ConvertPageToPixels)->Repetitions(5)->ReportAggregatesOnly(true);

// The same through SDL: lock the streaming texture, convert, unlock, with the software
// renderer on a window of the offscreen driver, so that no display is needed.
void BM_UpdateStreamingTexture(benchmark::State& state) {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  SDL_Window* window = SDL_CreateWindow("bench", 0, 0, 1280, 960, SDL_WINDOW_HIDDEN);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
  std::uint32_t format = window ? SDL_GetWindowPixelFormat(window) : std::uint32_t{SDL_PIXELFORMAT_RGB888};
  if (SDL_BYTESPERPIXEL(format) != 4) format = SDL_PIXELFORMAT_RGB888;
  SDL_Texture* texture = renderer ? SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STREAMING,
                                                      machine::kScreenWidth, machine::kScreenHeight)
                                  : nullptr;
  if (!texture) {
    state.SkipWithError(SDL_GetError());
  } else {
    const machine::Page& page = testPage();
    const host::PixelLookup lookup = host::pixelLookupFor(format);
    for (auto _ : state) {
      void* pixels = nullptr;
      int pitch = 0;
      SDL_LockTexture(texture, nullptr, &pixels, &pitch);
      host::convertPage(page, lookup, pixels, pitch);
      SDL_UnlockTexture(texture);
      benchmark::ClobberMemory();
    }
  }
  if (texture) SDL_DestroyTexture(texture);
  if (renderer) SDL_DestroyRenderer(renderer);
  if (window) SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
BENCHMARK(BM_UpdateStreamingTexture)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
