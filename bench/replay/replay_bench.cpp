// The replay of a 1000-record incident of data frames at tempo 0 with the sound off, on the
// headless host: `records_per_second` of the record loop in this process, by turns with its
// floor, the same work for each record written plainly (plain_record_loop.h), and their
// ratio; the peak resident memory of the built tev replaying the same incident and the
// largest of the demo data set (`tev_peak_MiB`); the time the built tev takes to its main
// screen, and the processor time it takes to open the incident with texts of 199 characters
// beside the same incident with texts of one.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <string>
#include <vector>

#include "plain_record_loop.h"
#include "platform/glyphs/glyph_vectors.h"
#include "platform/graphics/graphics.h"
#include "platform/host/headless_host.h"
#include "platform/machine/dos.h"
#include "platform/machine/machine.h"
#include "platform/pcx/toolkit.h"
#include "replay/replay_engine.h"
#include "replay/replay_state.h"
#include "shell/instrument_image.h"
#include "shell/program_reset.h"
#include "sound/clip_playback.h"
#include "sound/hot_key_poll.h"
#include "sound/sound_driver.h"
#include "support/incident_bytes.h"
#include "ui/notices.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
namespace format = replay::incident_format;

constexpr int kRecords = 1000;

// Both panes, three message windows, clocks, a message every tenth record, needles moving;
// with `textLength`, every record has three texts of that many characters instead.
std::string incident(std::size_t textLength = 0) {
  support::IncidentContent content;
  content.name = "134_01";
  const std::int16_t layout[20] = {248, 38, 387, 197, 248, 238, 387, 97,  1,   15,
                                   244, 77, 1,   93,  244, 73,  1,   167, 244, 68};
  std::copy(std::begin(layout), std::end(layout), content.layout.begin());
  for (int i = 0; i < kRecords; ++i) {
    support::RecordContent record =
        textLength > 0
            ? support::frame(std::string(textLength, 'a'), std::string(textLength, 'b'), std::string(textLength, 'c'))
            : support::frame(i % 10 == 0 ? "Crew message" : "", "", i % 30 == 0 ? ".Alarm" : "");
    auto& w = record.w;
    w[format::frame_word::kTrack1X] = static_cast<std::int16_t>(10 + i % 300);
    w[format::frame_word::kTrack1Y] = static_cast<std::int16_t>(20 + i % 150);
    w[format::frame_word::kTrack2X] = static_cast<std::int16_t>(10 + i % 300);
    w[format::frame_word::kTrack2Y] = static_cast<std::int16_t>(80 - i % 60);
    w[format::record_word::kVerticalSpeed] = static_cast<std::int16_t>(i % 61 - 30);
    w[format::record_word::kAirspeed] = static_cast<std::int16_t>(i % 800);
    w[format::record_word::kAltitude] = static_cast<std::int16_t>(i * 10);
    w[format::record_word::kDrum] = static_cast<std::int16_t>(i % 1000);
    format::setClock(w, 0, {7, i / 60, i % 60});
    content.records.push_back(record);
  }
  return support::incidentBytes(content);
}

// A data directory with the incident and the demo's common library, the current directory
// while it lives.
// With `demo`, a copy of the whole demo data set instead of the incident.
class DataDirectory {
 public:
  explicit DataDirectory(bool demo = false, std::size_t textLength = 0) {
    char name[] = "/tmp/tev-bench-XXXXXX";
    path_ = ::mkdtemp(name);
    const fs::path built = fs::path(TEV_BUILD_DIR) / "demo" / "data";
    if (demo) {
      fs::copy(built, path_, fs::copy_options::recursive);
    } else {
      std::ofstream(path_ / "134_01.df", std::ios::binary) << incident(textLength);
      if (fs::exists(built / "tev.pdf")) fs::copy_file(built / "tev.pdf", path_ / "tev.pdf");
    }
    previous_ = fs::current_path();
    fs::current_path(path_);
  }
  ~DataDirectory() {
    fs::current_path(previous_);
    fs::remove_all(path_);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_, previous_;
};

int polls = 0;
// Leaves at the first poll of record 0 after a whole pass: two polls a data frame.
void leaveAfterOnePass() {
  if (++polls == 2 * kRecords + 1) replay::run.state.leaveReplay = 1;
}

void RecordLoop(benchmark::State& state) {
  DataDirectory data;
  // One key for each pass's notice at the end of the incident.
  std::string keys;
  for (int i = 0; i < 20000; ++i) keys += "Enter ";
  machine::Machine machine;
  host::HeadlessHost host{*host::KeyScript::parse(keys)};
  machine::setActive(&machine);
  shell::resetReplayProgram(machine);
  machine.attachHost(&host);
  sound::installSoundDriver();
  sound::allocSoundBuffers();
  sound::soundOn = 0;
  graphics::registerfarbgidriver(graphics::egavgaDriver);
  int driver = graphics::EGA, mode = graphics::EGAHI;
  graphics::initgraph(&driver, &mode, "");
  pcx::selectDisplayType(pcx::kEga640x350);
  glyphs::installGlyphTables();
  shell::allocateInstrumentImage();
  ui::waitAnyKey();

  std::vector<std::vector<char>> texts;
  auto text = [&](std::size_t size) { return texts.emplace_back(size, '\0').data(); };
  replay::run.head.name = text(format::kNameBytes);
  replay::run.head.InfoStr = text(format::kInfoStrBytes);
  for (char*& name : replay::run.head.Name) name = text(format::kParameterNameBytes);
  for (char*& str : replay::run.rec.str) str = text(format::kRecordTextBytes);
  replay::run.name = text(format::kNameBytes);
  for (void*& save : replay::run.trackSave) save = text(16);
  std::strcpy(replay::run.name, "134_01.df");
  if (replay::openIncidentFile() != replay::OpenFileResult::Opened) state.SkipWithError("the incident does not open");
  replay::run.state.tempo = 0;
  sound::setHotKeyPoll(leaveAfterOnePass);

  // The floor on its own pages, by turns with the replay, so that both meet the same load.
  static machine::Page plainPages[2] = {};
  bench::PlainRecordLoop plain("134_01.df", plainPages);
  if (!plain.opened() || plain.records() != kRecords) state.SkipWithError("the floor cannot read the incident");
  using Clock = std::chrono::steady_clock;
  Clock::duration ours{}, floor{};
  for (auto _ : state) {
    const auto start = Clock::now();
    polls = 0;
    replay::run.state.leaveReplay = 0;
    replay::replayRecords();
    const auto middle = Clock::now();
    plain.replayOnce();
    ours += middle - start;
    floor += Clock::now() - middle;
  }
  state.SetLabel("replay of a 1000-record incident, tempo 0, sound off, headless");
  const auto perSecond = [&state](Clock::duration spent) {
    return static_cast<double>(state.iterations() * kRecords) / std::chrono::duration<double>(spent).count();
  };
  state.counters["records_per_second"] = perSecond(ours);
  state.counters["floor_records_per_second"] = perSecond(floor);
  state.counters["floor_ratio"] = perSecond(floor) / perSecond(ours);

  dos::close(replay::run.state.incidentFile);
  machine::setActive(nullptr);
}

BENCHMARK(RecordLoop)->Unit(benchmark::kMillisecond);

// Runs the built tev headless in the current directory with the key script, its output
// thrown away; its exit code, or -1 when it cannot be started or does not exit.
int runTev(const std::string& keys, rusage& usage) {
  const std::string program = (fs::path(TEV_BUILD_DIR) / "apps" / "tev").string();
  std::vector<std::string> environment = {"TEV_HOST=headless", "TEV_KEYS=" + keys};
  std::vector<char*> envp;
  for (std::string& variable : environment) envp.push_back(variable.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
  pid_t pid = 0;
  const int started = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (started != 0) return -1;
  int status = 0;
  ::wait4(pid, &status, 0, &usage);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The built tev on the same incident (state.range(0) 0), or on the largest incident of the
// demo data set, the first in its list (1): chosen from the list, F9 for tempo 0 and the
// sound off, then one pass through the incident to its end notice, where the used-up key
// script ends the run; the demo's incident has one picture that waits for a key. The peak
// resident set of the process as the kernel counted it.
void TevPeakMemory(benchmark::State& state) {
  state.SetLabel("peak memory of tev replaying an incident once through");
  const bool demo = state.range(0) == 1;
  DataDirectory data(demo);
  std::string keys = "Space Enter Enter wait:1 F9 Down Down Enter Tab Tab Enter Down Enter Tab Enter Esc";
  if (demo) keys += " Space";
  for (auto _ : state) {
    rusage usage{};
    if (runTev(keys, usage) != 124) state.SkipWithError("tev did not end at the used-up script");
    state.counters["tev_peak_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
  }
}

BENCHMARK(TevPeakMemory)->ArgName("demo")->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond);

// From the start of the process to the main screen, where the empty key script ends the
// run: the program's own work, since the banner's pause and the title's reveal pass in
// virtual time on the headless host.
void TevStartUp(benchmark::State& state) {
  state.SetLabel("tev started to its main screen, headless");
  DataDirectory data;
  for (auto _ : state) {
    rusage usage{};
    if (runTev("", usage) != 124) state.SkipWithError("tev did not reach its main screen");
  }
}

BENCHMARK(TevStartUp)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

// From the start of the process to the first record of the incident chosen from the list,
// where step mode (F8, a key timed to come at the replay's first wait) stops for a key and the
// used-up script ends the run: start-up, the opening of the incident, which reads every
// record, and one record. The incident with texts of 199 characters and its floor, the same
// incident with texts of one character, are run by turns; the means of the processor time of
// the process (user and system) in milliseconds, and their ratio.
void TevOpensIncident(benchmark::State& state) {
  state.SetLabel("tev opening a 1000-record incident, headless");
  constexpr int kRuns = 40;
  DataDirectory shortTexts(false, 1);
  const fs::path shortPath = fs::current_path();
  DataDirectory longTexts(false, 199);
  const fs::path longPath = fs::current_path();
  const auto msOfRun = [](const fs::path& directory) {
    fs::current_path(directory);
    rusage usage{};
    if (runTev("Space Enter Enter wait:1 F8", usage) != 124) return -1.0;
    const auto ms = [](const timeval& time) { return 1e3 * static_cast<double>(time.tv_sec) + 1e-3 * time.tv_usec; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
  };
  for (auto _ : state) {
    std::vector<double> shortMs, longMs;
    for (int run = 0; run < kRuns; ++run) {
      shortMs.push_back(msOfRun(shortPath));
      longMs.push_back(msOfRun(longPath));
    }
    if (std::min(*std::min_element(shortMs.begin(), shortMs.end()), *std::min_element(longMs.begin(), longMs.end())) <
        0) {
      state.SkipWithError("tev did not stop in the replay");
      break;
    }
    const auto mean = [](const std::vector<double>& values) {
      return std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
    };
    state.counters["short_texts_ms"] = mean(shortMs);
    state.counters["long_texts_ms"] = mean(longMs);
    state.counters["ratio"] = state.counters["long_texts_ms"] / state.counters["short_texts_ms"];
  }
}

BENCHMARK(TevOpensIncident)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
