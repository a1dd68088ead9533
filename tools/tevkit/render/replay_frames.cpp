#include "render/replay_frames.h"

#include <strings.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <utility>

#include "platform/host/headless_host.h"
#include "platform/host/resampler.h"
#include "platform/host/session.h"
#include "platform/machine/keys.h"
#include "platform/machine/machine.h"
#include "replay/catalogue.h"
#include "replay/replay_state.h"
#include "shell/start_up.h"

namespace tevkit::render {
namespace {

// How the end of the run leaves the program here, in place of the end of the process.
struct RunEnded {};

// Virtual time in which the replay rests on no new record before the run is ended: an
// incident of records that never pause.
constexpr std::uint64_t kNoProgressLimitMs = 120000;

// A picture that waits for a key is looked at this long before the key comes.
constexpr std::uint64_t kPictureHoldMs = 3000;

// The headless host, whose blocking reads get the keys a user would give: Enter until the
// incident list is up, Down to the incident and Enter, then Space under a picture that waits
// for a key, once it has been looked at. Its waits let it see where the replay rests.
class RenderHost : public host::HeadlessHost {
 public:
  RenderHost(std::string fileName, int from, int to, FrameSink& sink)
      // An untimed key that no read takes keeps the script from being taken as used up.
      : HeadlessHost(*host::KeyScript::parse("Esc")),
        fileName_(std::move(fileName)),
        from_(from),
        to_(to),
        sink_(sink) {}

  ReplayResult result() const { return result_; }

  void waitForKey(machine::Machine& machine) override {
    const replay::ReplayState& state = replay::run.state;
    if (chosen_) {
      if (state.incidentFile == 0) finish(machine, ReplayResult::Refused);
      const int record = state.currentRecord;
      // The notice at either end of the incident.
      if (record < 0 || record > replay::run.head.lastRecord) finish(machine, ReplayResult::Done);
      rested(machine, record);
      advanceMs(machine, kPictureHoldMs);
      press(machine, "Space");
      return;
    }
    if (!replay::catalogue.catalogueBuilt) {
      press(machine, "Enter");  // the menu bar's first item opens the list
      return;
    }
    if (listEntry_ < 0) listEntry_ = findInList(machine);
    if (downs_ < listEntry_) {
      ++downs_;
      press(machine, "Down");
      return;
    }
    chosen_ = true;
    start_ = progress_ = machine.clock();
    press(machine, "Enter");
  }

  void waitForInterrupt(machine::Machine& machine) override {
    noticeRest(machine);
    HeadlessHost::waitForInterrupt(machine);
  }

  void waitUntilClock(machine::Machine& machine, std::uint64_t clock) override {
    noticeRest(machine);
    HeadlessHost::waitUntilClock(machine, clock);
  }

  void queueAudio(std::span<const float> samples, double sampleRate) override {
    if (chosen_) sink_.sound(resampler_.convert(samples, sampleRate));
  }

 private:
  // At every wait of the replay: the record before the current one has been shown and the
  // replay pauses; a record before the ones seen means the replay went round.
  void noticeRest(machine::Machine& machine) {
    const replay::ReplayState& state = replay::run.state;
    if (!chosen_ || state.incidentFile == 0) return;
    const int next = state.currentRecord;
    if (next > next_) rested(machine, next - 1);
    if (next < next_) finish(machine, ReplayResult::Done);
    if (machine.clock() - progress_ > host::clocksOfMs(kNoProgressLimitMs)) finish(machine, ReplayResult::Done);
  }

  static void press(machine::Machine& machine, const char* key) {
    machine.keyboard().putInBuffer(*machine::namedKey(key));
  }

  int findInList(machine::Machine& machine) {
    for (int i = 0; i < replay::catalogue.count; ++i)
      if (strcasecmp(replay::catalogue.entries[i].fileName, fileName_.c_str()) == 0) return i;
    finish(machine, ReplayResult::NotListed);
  }

  void rested(machine::Machine& machine, int record) {
    if (record > to_) finish(machine, ReplayResult::Done);
    if (record >= from_ && !sink_.frame({record, machine.clock() - start_, std::as_const(machine.video()).page(0)}))
      finish(machine, ReplayResult::Done);
    next_ = record + 1;
    progress_ = machine.clock();
  }

  [[noreturn]] void finish(machine::Machine& machine, ReplayResult result) {
    result_ = result;
    if (result == ReplayResult::Done) sink_.end(machine.clock() - start_);
    machine.endRun(0, "");
  }

  std::string fileName_;
  int from_, to_;
  FrameSink& sink_;
  ReplayResult result_ = ReplayResult::Refused;
  int listEntry_ = -1;
  int downs_ = 0;
  bool chosen_ = false;
  std::uint64_t start_ = 0;
  std::uint64_t progress_ = 0;
  int next_ = 0;  // the first record not yet seen resting
  host::Resampler resampler_{kSoundRate};
};

// The program's banner goes to standard output before its graphics start; here it would
// only stand among the tool's own lines.
class QuietStandardOutput {
 public:
  QuietStandardOutput() {
    std::fflush(stdout);
    saved_ = dup(STDOUT_FILENO);
    if (std::FILE* null = std::fopen("/dev/null", "w")) {
      dup2(fileno(null), STDOUT_FILENO);
      std::fclose(null);
    }
  }
  ~QuietStandardOutput() {
    std::fflush(stdout);
    if (saved_ < 0) return;
    dup2(saved_, STDOUT_FILENO);
    close(saved_);
  }
  QuietStandardOutput(const QuietStandardOutput&) = delete;
  QuietStandardOutput& operator=(const QuietStandardOutput&) = delete;

 private:
  int saved_ = -1;
};

}  // namespace

ReplayResult replayFrames(const std::string& fileName, int from, int to, FrameSink& sink) {
  auto owned = std::make_unique<RenderHost>(fileName, from, to, sink);
  const RenderHost& host = *owned;
  host::Session session(std::move(owned), [](int) { throw RunEnded{}; });
  QuietStandardOutput quiet;
  try {
    shell::runReplayProgram();
  } catch (const RunEnded&) {
  }
  return host.result();
}

}  // namespace tevkit::render
