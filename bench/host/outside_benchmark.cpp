// The built tev measured from outside, each case beside its floor in the same run, every
// program in a window of its own virtual X display (1280 x 1024, where tev's window is
// 640 x 480), sound through SDL's dummy driver, which runs a device as a sound server does:
//   KeyWait/sound_device:1  tev at its main screen with the start hint, its sound device open,
//                           beside the floor, an SDL program waiting in SDL_WaitEvent, both at
//                           once over 20 s
//   KeyWait/sound_device:0  the same without a sound device (SDL's driver "none")
//   TestInTheChild          tev while its test program asks the first question of the Mi-8's
//                           test (both processes), beside the same floor, over 20 s
//   ClipAtKeyWait           tev at the end notice of a one-record incident while the record's
//                           clip of 13.7 s plays on, beside tev at the same notice of the same
//                           incident without the clip, both at once over 10 s
//   Replay/sound:1          tev replaying the demo's first incident at tempo 100 with its
//                           sound, Space typed every second past its messages, over 10 s, the
//                           frames its window shows counted; then the floor, an SDL program
//                           showing as many changed 640 x 350 pictures a second in a window of
//                           the same size and playing a tone made at the rate of the demo's
//                           engine clips, turned into the device's rate by the same converter,
//                           over 10 s
//   Replay/sound:0          the same with the sound turned off in the settings box, where the
//                           replay no longer waits for its clips, and a floor without sound
// Counters: *_percent is the share of one core from the run times of every thread of the
// process (/proc/PID/task/*/schedstat); *_wakes_per_second the context switches of every
// thread, voluntary or not (/proc/PID/task/*/status), each a wake from a sleep or a
// preemption; ratio the first program's percentage over its floor's.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "program_process.h"
#include "support/incident_bytes.h"
#include "x_display.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kPatienceMs = 30'000;
// The start-up is over once this many seconds in a row cost this little each: longer than
// its banner pause of 2.9 s, after which the title is revealed.
constexpr double kSettledPercent = 2.0;
constexpr int kSettledSeconds = 4;
constexpr int kLongestStartUpSeconds = 90;

// What the threads of a process have used so far.
struct Usage {
  long long runNs = 0;
  long long switches = 0;
};

Usage usageOf(pid_t pid) {
  Usage usage;
  std::error_code error;
  for (const auto& task : fs::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
    std::ifstream schedstat(task.path() / "schedstat");
    long long ns = 0;
    if (schedstat >> ns) usage.runNs += ns;
    std::ifstream status(task.path() / "status");
    for (std::string line; std::getline(status, line);)
      if (line.find("ctxt_switches:") != std::string::npos)
        usage.switches += std::stoll(line.substr(line.find(':') + 1));
  }
  return usage;
}

// The children of a process (the test program tev started).
std::vector<pid_t> childrenOf(pid_t pid) {
  std::vector<pid_t> children;
  std::error_code error;
  for (const auto& task : fs::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
    std::ifstream list(task.path() / "children");
    for (pid_t child; list >> child;) children.push_back(child);
  }
  return children;
}

struct Sample {
  double percent = 0, wakesPerSecond = 0;
};

// Each process's use over the time given, all measured over the same seconds; `eachSecond`
// is done once a second meanwhile.
std::vector<Sample> measure(
    const std::vector<pid_t>& pids, std::chrono::seconds time, const std::function<void()>& eachSecond = [] {}) {
  std::vector<Usage> before;
  for (const pid_t pid : pids) before.push_back(usageOf(pid));
  const auto start = Clock::now();
  for (auto second = start + std::chrono::seconds(1); second <= start + time; second += std::chrono::seconds(1)) {
    std::this_thread::sleep_until(second);
    eachSecond();
  }
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  std::vector<Sample> samples;
  for (std::size_t i = 0; i < pids.size(); ++i) {
    const Usage after = usageOf(pids[i]);
    samples.push_back({100.0 * static_cast<double>(after.runNs - before[i].runNs) / 1e9 / seconds,
                       static_cast<double>(after.switches - before[i].switches) / seconds});
  }
  return samples;
}

void report(benchmark::State& state, const std::string& name, const Sample& sample) {
  state.counters[name + "_percent"] = sample.percent;
  state.counters[name + "_wakes_per_second"] = sample.wakesPerSecond;
}

// Waits until the processes have used little for some seconds in a row.
bool settled(const std::vector<pid_t>& pids) {
  for (int waited = 0, quiet = 0; waited < kLongestStartUpSeconds; ++waited) {
    bool busy = false;
    for (const Sample& sample : measure(pids, std::chrono::seconds(1))) busy = busy || sample.percent > kSettledPercent;
    quiet = busy ? 0 : quiet + 1;
    if (quiet == kSettledSeconds) return true;
  }
  return false;
}

// A program in a window of its own virtual display, through SDL's X11 driver.
class WindowProgram {
 public:
  WindowProgram(const std::vector<std::string>& argv, std::vector<std::string> env) {
    if (!display_.running()) return;
    const std::vector<std::string> own = display_.environment();
    env.insert(env.end(), own.begin(), own.end());
    env.push_back("SDL_VIDEODRIVER=x11");
    program_ = std::make_unique<support::ProgramProcess>(argv, env, std::vector<std::string>{"TEV_HOST", "TEV_KEYS"});
    if (program_->started()) window_ = display_.waitForWindowOf(program_->pid());
  }
  bool shown() const { return window_.has_value(); }
  pid_t pid() const { return program_->pid(); }
  support::ProgramProcess& process() { return *program_; }
  bool type(const std::vector<std::string>& keys) { return display_.typeKeys(*window_, keys); }
  // One key at a time, each after the program had time to take the last: a program reading
  // a key drops the keys typed ahead of it.
  bool typeSlowly(const std::vector<std::string>& keys) {
    for (const std::string& key : keys) {
      if (!type({key})) return false;
      std::this_thread::sleep_for(std::chrono::seconds(1));
    }
    return true;
  }
  // The frames the window shows over the time given, counted by bench_frame_counter meanwhile.
  std::unique_ptr<support::ProgramProcess> countFrames(int seconds) {
    std::vector<std::string> env = display_.environment();
    return std::make_unique<support::ProgramProcess>(
        std::vector<std::string>{FRAME_COUNTER, *window_, std::to_string(seconds)}, env);
  }

 private:
  support::XDisplay display_;
  std::unique_ptr<support::ProgramProcess> program_;
  std::optional<std::string> window_;
};

const std::vector<std::string> kDummySound = {"SDL_AUDIODRIVER=dummy"};
// The sample rate of most of the demo's clips, the engines' (rate word 1200).
constexpr const char* kEngineClipRate = "9943";

bool toolsInstalled(benchmark::State& state) {
  if (support::XDisplay::toolsInstalled()) return true;
  state.SkipWithError("Xvfb or xdotool is not installed");
  return false;
}

// state.range(0): 1 with a sound device, 0 without.
void KeyWait(benchmark::State& state) {
  if (!toolsInstalled(state)) return;
  state.SetLabel(state.range(0) == 1 ? "tev waiting for a key with a sound device, from outside, 20 s"
                                     : "tev waiting for a key without a sound device, from outside, 20 s");
  WindowProgram tev({TEV_PROGRAM, DEMO_DATA}, {state.range(0) == 1 ? "SDL_AUDIODRIVER=dummy" : "SDL_AUDIODRIVER=none"});
  WindowProgram floor({SDL_WAIT_PROGRAM}, {});
  if (!tev.shown() || !floor.shown() || !settled({tev.pid(), floor.pid()})) {
    state.SkipWithError("the programs did not come to rest in their windows");
    return;
  }
  for (auto _ : state) {
    const auto samples = measure({tev.pid(), floor.pid()}, std::chrono::seconds(20));
    report(state, "tev", samples[0]);
    report(state, "floor", samples[1]);
  }
}
BENCHMARK(KeyWait)->ArgName("sound_device")->Arg(1)->Arg(0)->Iterations(1)->Unit(benchmark::kSecond);

void TestInTheChild(benchmark::State& state) {
  if (!toolsInstalled(state)) return;
  state.SetLabel("tev while its test program waits for a key, from outside, 20 s");
  WindowProgram tev({TEV_PROGRAM, DEMO_DATA}, kDummySound);
  WindowProgram floor({SDL_WAIT_PROGRAM}, {});
  if (!tev.shown() || !floor.shown() || !settled({tev.pid()})) {
    state.SkipWithError("tev did not come to rest at its main screen");
    return;
  }
  // The menu bar, the list, the Mi-8's incident, step mode, then R: the test of the incident.
  if (!tev.type({"space", "Return", "Next", "Up", "Return", "F8"}) || !tev.type({"r"})) {
    state.SkipWithError("cannot type into tev's window");
    return;
  }
  std::vector<pid_t> children;
  for (int waited = 0; children.empty() && waited < kPatienceMs / 100; ++waited) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    children = childrenOf(tev.pid());
  }
  if (children.empty() || !settled({tev.pid(), children.front(), floor.pid()})) {
    state.SkipWithError("the test program did not come to rest at its first question");
    return;
  }
  for (auto _ : state) {
    const auto samples = measure({tev.pid(), children.front(), floor.pid()}, std::chrono::seconds(20));
    report(state, "tev", samples[0]);
    report(state, "test", samples[1]);
    report(state, "floor", samples[2]);
  }
}
BENCHMARK(TestInTheChild)->Iterations(1)->Unit(benchmark::kSecond);

// A data directory of one incident, a data frame with a message, with or without a clip of
// 13.7 s (64 000 samples at the slowest rate) for it; the demo's common library and questions.
class OneRecordIncident {
 public:
  explicit OneRecordIncident(bool withClip) {
    char name[] = "/tmp/tev-bench-clip-XXXXXX";
    path_ = ::mkdtemp(name);
    support::IncidentContent content;
    content.name = "a12_01";
    const std::int16_t layout[20] = {248, 38, 387, 197, 248, 238, 387, 97,  1,   15,
                                     244, 77, 1,   93,  244, 73,  1,   167, 244, 68};
    std::copy(std::begin(layout), std::end(layout), content.layout.begin());
    content.records.push_back(support::frame("Crew message"));
    std::ofstream(path_ / "a12_01.df", std::ios::binary) << support::incidentBytes(content);
    for (const char* file : {"tev.pdf", "tevquiz.dat"}) fs::copy_file(fs::path(DEMO_DATA) / file, path_ / file);
    if (!withClip) return;
    std::string entry(16, '\0');
    entry.replace(2, 8, "long.raw");
    entry[14] = static_cast<char>(9359 & 0xFF);  // the slowest rate word: 4 679 samples a second
    entry[15] = static_cast<char>(9359 >> 8);
    std::ofstream(path_ / "a12_01.snd", std::ios::binary) << entry;
    fs::create_directory(path_ / "a12_01s");
    std::string clip(64000, '\0');
    for (std::size_t i = 0; i < clip.size(); ++i)
      clip[i] = static_cast<char>(128 + std::lround(100 * std::sin(0.3 * static_cast<double>(i))));
    std::ofstream(path_ / "a12_01s" / "long.raw", std::ios::binary) << clip;
  }
  ~OneRecordIncident() { fs::remove_all(path_); }
  std::string path() const { return path_.string(); }

 private:
  fs::path path_;
};

void ClipAtKeyWait(benchmark::State& state) {
  if (!toolsInstalled(state)) return;
  state.SetLabel("a clip playing while tev waits for a key, from outside, 10 s");
  OneRecordIncident withClip(true), withoutClip(false);
  WindowProgram tev({TEV_PROGRAM, withClip.path()}, kDummySound);
  WindowProgram floor({TEV_PROGRAM, withoutClip.path()}, kDummySound);
  if (!tev.shown() || !floor.shown() || !settled({tev.pid(), floor.pid()})) {
    state.SkipWithError("tev did not come to rest at its main screen");
    return;
  }
  // The menu bar, the list, its incident: one record, then the notice at its end.
  if (!tev.type({"space", "Return", "Return"}) || !floor.type({"space", "Return", "Return"})) {
    state.SkipWithError("cannot type into tev's window");
    return;
  }
  std::this_thread::sleep_for(std::chrono::seconds(1));
  for (auto _ : state) {
    const auto samples = measure({tev.pid(), floor.pid()}, std::chrono::seconds(10));
    report(state, "clip", samples[0]);
    report(state, "floor", samples[1]);
  }
}
BENCHMARK(ClipAtKeyWait)->Iterations(1)->Unit(benchmark::kSecond);

// state.range(0): 1 with the sound on, 0 with it turned off in the settings box.
void Replay(benchmark::State& state) {
  if (!toolsInstalled(state)) return;
  const bool sound = state.range(0) == 1;
  state.SetLabel(sound ? "tev replaying the first demo incident in a window, with sound, from outside, 10 s"
                       : "tev replaying the first demo incident in a window, sound off, from outside, 10 s");
  constexpr int kSeconds = 10;
  for (auto _ : state) {
    double framesPerSecond = 0;
    {
      WindowProgram tev({TEV_PROGRAM, DEMO_DATA}, kDummySound);
      if (!tev.shown() || !settled({tev.pid()})) {
        state.SkipWithError("tev did not come to rest at its main screen");
        return;
      }
      // The menu's first item, the list, its first incident; F9, "Звук", toggled off, Esc.
      if (!tev.typeSlowly({"Return", "Return", "Return"}) ||
          (!sound && !tev.typeSlowly({"F9", "Down", "Down", "Down", "Return", "Tab", "Return", "Escape"}))) {
        state.SkipWithError("cannot type into tev's window");
        return;
      }
      std::this_thread::sleep_for(std::chrono::seconds(1));
      auto counter = tev.countFrames(kSeconds);
      const auto samples = measure({tev.pid()}, std::chrono::seconds(kSeconds), [&] { tev.type({"space"}); });
      const auto frames = counter->readLine(kPatienceMs);
      if (!frames) {
        state.SkipWithError("the frames were not counted");
        return;
      }
      framesPerSecond = std::stod(*frames) / kSeconds;
      report(state, "tev", samples[0]);
      state.counters["frames_per_second"] = framesPerSecond;
    }
    std::ostringstream rate;
    rate << std::max(framesPerSecond, 0.1);
    std::vector<std::string> floorArguments = {SDL_PRESENT_PROGRAM, rate.str()};
    if (sound) floorArguments.push_back(kEngineClipRate);
    WindowProgram floor(floorArguments, kDummySound);
    if (!floor.shown() || floor.process().readLine(kPatienceMs) != "ready") {
      state.SkipWithError("the floor did not open its window");
      return;
    }
    std::this_thread::sleep_for(std::chrono::seconds(1));
    report(state, "floor", measure({floor.pid()}, std::chrono::seconds(kSeconds))[0]);
    state.counters["ratio"] = state.counters["tev_percent"] / state.counters["floor_percent"];
  }
}
BENCHMARK(Replay)->ArgName("sound")->Arg(1)->Arg(0)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
