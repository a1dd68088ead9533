// CPU time of a waiting window, measured from outside on a virtual X display over 10 s:
//   TevWaiting/replaying:0  the real tev on the demo data set, at its main screen with the start hint
//   TevWaiting/replaying:1  the same after Enter Enter Enter: the first incident replaying at
//                        tempo 100 (the default), with sound (SDL's dummy audio device, so that no sound
//                        card is needed), Space typed every second to go on past its messages
//   SdlProgramWaiting    the floor: an SDL program with its window open that only waits for events
// cpu_percent is the share of one core by utime + stime of /proc/PID/stat (clock ticks of
// 10 ms, so 0.1 % is one tick in 10 s); run_percent is the same from the run times in
// nanoseconds of every thread (/proc/PID/task/*/schedstat).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "program_process.h"
#include "x_display.h"

namespace {

constexpr int kPatienceMs = 30'000;
constexpr auto kMeasured = std::chrono::seconds(10);
// The start-up is over once this many seconds in a row cost this little each: longer than
// its banner pause of 2.9 s, after which the title is revealed.
constexpr double kSettledRunPercent = 2.0;
constexpr int kSettledSeconds = 4;
constexpr int kLongestStartUpSeconds = 90;
constexpr const char* kWaitingLabel = "CPU of a window waiting for a key, 10 s on Xvfb";

// utime + stime of the process, in clock ticks.
std::optional<long long> cpuTicks(pid_t pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
  std::string stat;
  if (!std::getline(file, stat)) return std::nullopt;
  // The fields after the command name, which is in parentheses and may hold spaces.
  std::istringstream rest(stat.substr(stat.rfind(')') + 2));
  std::string field;
  long long utime = 0, stime = 0;
  for (int index = 3; index <= 15 && rest >> field; ++index) {
    if (index == 14) utime = std::stoll(field);
    if (index == 15) stime = std::stoll(field);
  }
  return utime + stime;
}

// Nanoseconds every thread of the process has run.
std::optional<long long> runNs(pid_t pid) {
  std::error_code error;
  long long total = 0;
  for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
    std::ifstream file(task.path() / "schedstat");
    long long ns = 0;
    if (file >> ns) total += ns;
  }
  if (error) return std::nullopt;
  return total;
}

double runPercentOverOneSecond(pid_t pid) {
  const auto before = runNs(pid);
  std::this_thread::sleep_for(std::chrono::seconds(1));
  const auto after = runNs(pid);
  return before && after ? 100.0 * static_cast<double>(*after - *before) / 1e9 : 100.0;
}

// Over kMeasured; `eachSecond` is done once a second meanwhile.
void measure(
    benchmark::State& state, pid_t pid, const std::function<void()>& eachSecond = [] {}) {
  const double ticksPerSecond = static_cast<double>(sysconf(_SC_CLK_TCK));
  for (auto _ : state) {
    const auto before = cpuTicks(pid);
    const auto ranBefore = runNs(pid);
    const auto start = std::chrono::steady_clock::now();
    for (auto second = start + std::chrono::seconds(1); second <= start + kMeasured;
         second += std::chrono::seconds(1)) {
      std::this_thread::sleep_until(second);
      eachSecond();
    }
    const auto after = cpuTicks(pid);
    const auto ranAfter = runNs(pid);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!before || !after || !ranBefore || !ranAfter) {
      state.SkipWithError("cannot read the program's CPU time");
      return;
    }
    state.SetIterationTime(seconds);
    state.counters["cpu_percent"] = 100.0 * static_cast<double>(*after - *before) / ticksPerSecond / seconds;
    state.counters["run_percent"] = 100.0 * static_cast<double>(*ranAfter - *ranBefore) / 1e9 / seconds;
  }
}

bool toolsInstalled(benchmark::State& state) {
  if (support::XDisplay::toolsInstalled()) return true;
  state.SkipWithError("Xvfb or xdotool is not installed");
  return false;
}

// A program's environment on the display, through SDL's X11 driver.
std::vector<std::string> sdlEnvironment(const support::XDisplay& display) {
  std::vector<std::string> env = display.environment();
  env.push_back("SDL_VIDEODRIVER=x11");
  return env;
}

// state.range(0): 0 at the main screen, 1 replaying.
void TevWaiting(benchmark::State& state) {
  if (!toolsInstalled(state)) return;
  support::XDisplay display;
  std::vector<std::string> env = sdlEnvironment(display);
  if (state.range(0) == 1) env.push_back("SDL_AUDIODRIVER=dummy");
  support::ProgramProcess program({TEV_PROGRAM, DEMO_DATA}, env, {"TEV_HOST", "TEV_KEYS"});
  const auto window = display.waitForWindow("tev.*");
  if (!window) {
    state.SkipWithError("tev did not open its window");
    return;
  }
  int waited = 0, quiet = 0;
  while (quiet < kSettledSeconds && ++waited < kLongestStartUpSeconds)
    quiet = runPercentOverOneSecond(program.pid()) > kSettledRunPercent ? 0 : quiet + 1;
  if (quiet < kSettledSeconds) {
    state.SkipWithError("tev did not come to rest at its main screen");
    return;
  }
  if (state.range(0) == 0) {
    state.SetLabel(kWaitingLabel);
    measure(state, program.pid());
    return;
  }
  // The menu's first item, the list, its first incident.
  if (!display.typeKeys(*window, {"Return", "Return", "Return"})) {
    state.SkipWithError("cannot type into tev's window");
    return;
  }
  std::this_thread::sleep_for(std::chrono::seconds(1));
  state.SetLabel("CPU of tev replaying the first demo incident in a window, with sound, 10 s on Xvfb");
  measure(state, program.pid(), [&] { display.typeKeys(*window, {"space"}); });
}
BENCHMARK(TevWaiting)->Arg(0)->Arg(1)->ArgName("replaying")->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

void SdlProgramWaiting(benchmark::State& state) {
  if (!toolsInstalled(state)) return;
  support::XDisplay display;
  support::ProgramProcess program({SDL_WAIT_PROGRAM}, sdlEnvironment(display));
  if (program.readLine(kPatienceMs) != "ready" || !display.waitForWindow("sdl_wait_program")) {
    state.SkipWithError("the program did not open its window");
    return;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(500));  // past the first frames
  state.SetLabel(kWaitingLabel);
  measure(state, program.pid());
}
BENCHMARK(SdlProgramWaiting)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
