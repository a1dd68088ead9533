// The title's reveal in real time: tev's own title (shell::showTitle on the demo data set)
// in a 1280 x 960 window of the SDL host on a virtual X display, with the sound driver's ticks at
// 11 932 a second, three times. reveal_s is the mean wall-clock time from the first picture
// to the end of the last step's pause, longest_s the longest, designed_s the steps' pauses
// alone (160 x 120 units of 100 timer clocks, 1.609 s), and ratio = reveal_s / designed_s.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>

#include "platform/graphics/graphics.h"
#include "platform/host/sdl_host.h"
#include "platform/machine/machine.h"
#include "platform/pcx/toolkit.h"
#include "shell/program_reset.h"
#include "shell/title.h"
#include "sound/sound_driver.h"
#include "x_display.h"

namespace {

void RevealInRealTime(benchmark::State& state) {
  if (!support::XDisplay::toolsInstalled()) {
    state.SkipWithError("Xvfb or xdotool is not installed");
    return;
  }
  support::XDisplay display;
  setenv("DISPLAY", display.name().c_str(), 1);
  setenv("SDL_VIDEODRIVER", "x11", 1);
  std::string error;
  machine::Machine machine;
  auto host = host::createSdlHost(nullptr, &error);
  if (!host) {
    state.SkipWithError(error.c_str());
    return;
  }
  // The window at 1280 x 960, as on a desktop of 1600 x 1200 or more.
  if (SDL_Window* window = SDL_GetWindowFromID(1)) SDL_SetWindowSize(window, 1280, 960);
  machine::setActive(&machine);
  machine.attachHost(host.get());
  shell::resetReplayProgram(machine);
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(DEMO_DATA);
  sound::installSoundDriver();
  graphics::registerfarbgidriver(graphics::egavgaDriver);
  int driver = graphics::EGA, mode = graphics::EGAHI;
  graphics::initgraph(&driver, &mode, "");
  pcx::selectDisplayType(pcx::kEga640x350);
  const double designed =
      static_cast<double>(shell::kRevealSteps) * shell::kRevealStepPause * 100 / machine::kPitClockHz;
  state.SetLabel("title reveal in real time, in a window on Xvfb");
  double total = 0, longest = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    shell::showTitle();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(seconds);
    total += seconds;
    longest = std::max(longest, seconds);
  }
  const double mean = total / static_cast<double>(state.iterations());
  state.counters["reveal_s"] = mean;
  state.counters["longest_s"] = longest;
  state.counters["designed_s"] = designed;
  state.counters["ratio"] = mean / designed;
  graphics::closegraph();
  sound::removeSoundDriver();
  std::filesystem::current_path(previous);
  machine.attachHost(nullptr);
  machine::setActive(nullptr);
}
BENCHMARK(RevealInRealTime)->Iterations(3)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
