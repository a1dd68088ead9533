// Picture speed: our decoder beside SDL2_image's loader on the same file and beside libpng
// decoding the same picture as PNG, a full page saved, and the settings box's snapshot saved
// and shown again.
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <png.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/host/png_writer.h"
#include "platform/machine/dos.h"
#include "platform/machine/machine.h"
#include "platform/pcx/codec.h"
#include "platform/pcx/toolkit.h"

namespace {

// A dial-like scene: a dithered sky gradient, ground, a horizon, circles and lines.
pcx::Image scene() {
  // Ordered dither: the table holds each threshold from 0 to 15 once, and a pixel is light where
  // its level exceeds the threshold. Level 8 lights the cells with 0 to 7, half of them; level 0
  // lights none.
  static const int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  pcx::Image image{640, 350, std::vector<std::uint8_t>(640 * 350)};
  for (int y = 0; y < 350; ++y) {
    for (int x = 0; x < 640; ++x) {
      const bool sky = y < 170 + static_cast<int>(12 * std::sin(x / 60.0));
      // At y 85 the sky's level is 85 * 16 / 170 = 8. The wave lets the sky reach y 180, where the
      // level is 16 and the mask below turns it into 0. The ground's largest sum, 639 + 349, still
      // gives 15.
      const int level = sky ? y * 16 / 170 : (x + y) * 16 / 990;
      const bool light = (level & 15) > bayer[y & 3][x & 3];
      std::uint8_t colour = sky ? (light ? 9 : 1) : (light ? 6 : 2);
      const double dx = x - 320, dy = y - 175;
      const double r = std::sqrt(dx * dx + dy * dy);
      // Later tests win over earlier ones: the grid crosses the ring of radius 60 but stops short
      // of the outer one, and the slanted horizon lies over both grid and inner ring.
      if (std::abs(r - 120) < 2 || std::abs(r - 60) < 1.5) colour = 15;
      if (r < 118 && (x % 40 == 0 || y % 35 == 0)) colour = 7;
      if (std::abs(dy - dx * 0.4) < 1.2 && r < 110) colour = 14;
      image.pixels[static_cast<std::size_t>(y) * 640 + x] = colour;
    }
  }
  return image;
}

const std::vector<std::uint8_t>& sceneFile() {
  // Encoded once, at the first call. The benchmarks take the reference before their timed loops,
  // so the encoding is not counted.
  static const std::vector<std::uint8_t> file = pcx::encode(scene());
  return file;
}

// The same picture as an indexed PNG, as the headless host writes screenshots.
const std::vector<std::uint8_t>& scenePng() {
  static const std::vector<std::uint8_t> file = [] {
    static machine::Page page;
    const pcx::Image image = scene();
    // One run over all pixels, which needs page rows of exactly 640 bytes lying one after the
    // other.
    std::copy(image.pixels.begin(), image.pixels.end(), &page[0][0]);
    // The process id in the name keeps two benchmark runs at the same time from sharing the file.
    const auto path = std::filesystem::temp_directory_path() / ("tev-bench-png-" + std::to_string(getpid()) + ".png");
    host::writePagePng(page, path.string());
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(path);
    return bytes;
  }();
  return file;
}

constexpr const char* kDecodeLabel = "decode a 640 x 350 16-colour picture, a dithered scene";

// The machine, its data directory and the toolkit as the replay program sets them up.
void setUpMachine() {
  // The initializer of a static runs once per process, however many benchmarks call this and
  // however often the library calls each of them again to settle its iteration count.
  static const bool done = [] {
    static machine::Machine machine;
    machine::setActive(&machine);
    pcx::resetState(machine);
    static const auto directory =
        std::filesystem::temp_directory_path() / ("tev-bench-pcx-" + std::to_string(getpid()));
    std::filesystem::create_directories(directory);
    // The save benchmarks use bare file names, which land in this directory from here on.
    std::filesystem::current_path(directory);
    // Registered after `directory` is constructed, so at exit the handler runs before that path is
    // destroyed.
    std::atexit([] { std::filesystem::remove_all(directory); });
    pcx::selectDisplayType(pcx::kEga640x350);
    // The size is given twice, to the allocation and to the toolkit; change both together.
    static void* workBuffer = dos::allocate(32767);
    pcx::setImageWorkBuffer(workBuffer, 32767);
    // Gives the save benchmarks a dithered picture to encode rather than an empty screen.
    pcx::showImageData(sceneFile().data(), static_cast<unsigned>(sceneFile().size()), 0, 0, 0);
    return true;
  }();
  (void)done;
}

void BM_DecodeOurs(benchmark::State& state) {
  state.SetLabel(kDecodeLabel);
  const auto& file = sceneFile();
  for (auto _ : state) {
    // A fresh image each time, so the allocation of its pixels is part of the measured time.
    pcx::Image image;
    benchmark::DoNotOptimize(pcx::decode(file, image));
    benchmark::DoNotOptimize(image.pixels.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
}
BENCHMARK(BM_DecodeOurs);

void BM_DecodeSdlImage(benchmark::State& state) {
  state.SetLabel(kDecodeLabel);
  const auto& file = sceneFile();
  for (auto _ : state) {
    // The stream only refers to the bytes of `file`. The loader leaves it open, hence the
    // SDL_RWclose for each round.
    SDL_RWops* bytes = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
    SDL_Surface* surface = IMG_LoadPCX_RW(bytes);
    if (surface == nullptr) {
      state.SkipWithError("SDL2_image cannot read the picture");
      break;
    }
    benchmark::DoNotOptimize(surface->pixels);
    SDL_FreeSurface(surface);
    SDL_RWclose(bytes);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
}
BENCHMARK(BM_DecodeSdlImage);

// libpng's reader on the PNG, to palette indices as ours gives them.
void BM_DecodeLibpngPng(benchmark::State& state) {
  state.SetLabel(kDecodeLabel);
  const auto& file = scenePng();
  // Allocated once outside the loop, unlike the output of the other two decoders.
  std::vector<std::uint8_t> indices(640 * 350);
  std::vector<std::uint8_t> colours(256 * 3);
  for (auto _ : state) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, file.data(), file.size())) {
      state.SkipWithError("libpng cannot read the picture");
      break;
    }
    // Chosen between begin and finish: one index byte per pixel and three bytes per palette entry,
    // which the two buffers are sized for. The row stride 0 below means rows without gaps, here
    // 640 bytes.
    image.format = PNG_FORMAT_RGB_COLORMAP;
    png_image_finish_read(&image, nullptr, indices.data(), 0, colours.data());
    benchmark::DoNotOptimize(indices.data());
  }
  // Counts compressed bytes, and the PNG differs in size from the PCX, so compare the decoders by
  // time per iteration, not by bytes per second.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
}
BENCHMARK(BM_DecodeLibpngPng);

void BM_ShowFullPagePicture(benchmark::State& state) {
  state.SetLabel("show a full-page PCX from memory");
  setUpMachine();
  const auto& file = sceneFile();
  for (auto _ : state) {
    benchmark::DoNotOptimize(pcx::showImageData(file.data(), static_cast<unsigned>(file.size()), 0, 0, 1));
  }
}
BENCHMARK(BM_ShowFullPagePicture);

void BM_SaveFullPage(benchmark::State& state) {
  state.SetLabel("save a full page as a PCX snapshot");
  setUpMachine();
  // The corners are inclusive: 0 to 639 by 0 to 349 is the whole page. Each round uses the same
  // name, so one removal after the loop, outside the timing, is enough.
  for (auto _ : state) benchmark::DoNotOptimize(pcx::saveScreenImage("P0$$.tmp", 0, 0, 639, 349, 0));
  dos::remove("P0$$.tmp");
}
BENCHMARK(BM_SaveFullPage);

// The settings dialog's snapshot: saved, shown again, deleted.
void BM_SettingsBoxSnapshot(benchmark::State& state) {
  state.SetLabel("snapshot of the settings box's area saved, shown, deleted");
  setUpMachine();
  for (auto _ : state) {
    pcx::saveScreenImage("t1mp121.t21", 192, 14, 392, 98, 0);
    // Shown at the corner it was saved from, so the screen is the same for the next round.
    pcx::showImageFile("t1mp121.t21", 192, 14, 0);
    dos::remove("t1mp121.t21");
  }
}
BENCHMARK(BM_SettingsBoxSnapshot);

}  // namespace
