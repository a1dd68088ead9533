// CPU time of a program waiting for a key under the SDL host, measured from outside: the
// program runs on a virtual X display and its user and system time are read from /proc
// over five seconds. The counter cpu_percent is the share of one core by utime + stime of
// /proc/PID/stat (counted in clock ticks of 10 ms); run_percent is the same from the run
// times in nanoseconds of every thread (/proc/PID/task/*/schedstat).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "program_process.h"
#include "x_display.h"

namespace {

constexpr int kPatienceMs = 20'000;
constexpr auto kMeasured = std::chrono::seconds(5);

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

void BM_CpuWhileWaitingForKey(benchmark::State& state) {
  if (!support::XDisplay::toolsInstalled()) {
    state.SkipWithError("Xvfb or xdotool is not installed");
    return;
  }
  support::XDisplay display;
  std::vector<std::string> env = display.environment();
  env.push_back("SDL_VIDEODRIVER=x11");
  support::ProgramProcess program({SDL_KEY_PROGRAM, "keys", "0"}, env, {"TEV_HOST"});
  if (program.readLine(kPatienceMs) != "ready" || !display.waitForWindow("test_sdl_key_program")) {
    state.SkipWithError("the program did not open its window");
    return;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(500));  // past the first frames
  const double ticksPerSecond = static_cast<double>(sysconf(_SC_CLK_TCK));
  for (auto _ : state) {
    const auto before = cpuTicks(program.pid());
    const auto ranBefore = runNs(program.pid());
    const auto start = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(kMeasured);
    const auto after = cpuTicks(program.pid());
    const auto ranAfter = runNs(program.pid());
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
BENCHMARK(BM_CpuWhileWaitingForKey)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
