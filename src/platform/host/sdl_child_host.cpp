// The host of a child program drawing into its parent's window.
#include <algorithm>

#include "platform/host/real_time_host.h"
#include "platform/host/sdl_host.h"
#include "platform/host/sdl_real_time.h"
#include "platform/host/wake_sleep.h"
#include "platform/machine/machine.h"

namespace host {
namespace {

// While the child draws on, its parent is told at most this often that there is more to show.
constexpr std::int64_t kDrawingToldNs = 16'000'000;

// The parent's host shows the shared screen, fills the shared keyboard buffer and plays
// the sound; here there is nothing to take in, show or play, only time to keep, keys to
// notice when the parent wakes the child for them, and the parent to wake for what the
// child drew.
class SdlChildHost : public RealTimeHost {
 public:
  void queueAudio(std::span<const float>, double) override {}
  std::optional<machine::ClockReading> readRealTimeClock(machine::Machine&) override { return localTimeOfDay(); }

 private:
  void serveEvents(machine::Machine& machine, KeysGo) override { tellDrawing(machine, kDrawingToldNs); }
  // Before every sleep the parent learns of all that was drawn, so that it shows the last of it.
  void sleep(machine::Machine& machine, std::int64_t ns, int alsoWatched) override {
    tellDrawing(machine, 0);
    const int wakes = machine.shared().wakeDescriptors[static_cast<int>(machine.waiter())];
    if (wakes < 0) ns = ns < 0 ? kLongestBlindSleepNs : std::min(ns, kLongestBlindSleepNs);
    Watched watched[] = {{wakes}, {alsoWatched}};
    sleepWatching(watched, ns);
    if (watched[0].readable) machine::takeWakes(machine.shared(), machine.waiter());
  }
  void tellDrawing(machine::Machine& machine, std::int64_t sinceLastNs) {
    const std::uint32_t writes = machine.video().shownPageWrites();
    if (writes == toldWrites_) return;
    const std::int64_t now = monotonicNs();
    if (now - toldNs_ < sinceLastNs) return;
    toldWrites_ = writes;
    toldNs_ = now;
    machine::wake(machine.shared(), machine::Waiter::Parent);
  }

  std::uint32_t toldWrites_ = 0;
  std::int64_t toldNs_ = 0;
};

}  // namespace

std::unique_ptr<machine::HostInterface> createSdlChildHost() { return std::make_unique<SdlChildHost>(); }

}  // namespace host
