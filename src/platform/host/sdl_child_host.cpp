// The host of a child program drawing into its parent's window.
#include <time.h>

#include "platform/host/real_time_clock.h"
#include "platform/host/sdl_host.h"
#include "platform/host/sdl_real_time.h"

namespace host {
namespace {

// How often a waiting child looks at the shared keyboard buffer.
constexpr std::int64_t kKeyLookNs = 5'000'000;

// The parent's host shows the shared screen, fills the shared keyboard buffer and plays
// the sound; here there is nothing to take in, show or play, only time to keep and keys
// to notice.
class SdlChildHost : public machine::HostInterface, private HostEvents {
 public:
  void poll(machine::Machine& machine) override { clock_.poll(machine); }
  void waitForKey(machine::Machine& machine) override { clock_.waitForKey(machine); }
  void waitForInterrupt(machine::Machine& machine) override { clock_.waitForInterrupt(machine); }
  void waitUntilClock(machine::Machine& machine, std::uint64_t clock) override {
    clock_.waitUntilClock(machine, clock);
  }
  void serveWhileChildRuns(machine::Machine& machine, int childEnded) override {
    clock_.serveWhileChildRuns(machine, childEnded);
  }
  void queueAudio(std::span<const float>, double) override {}
  std::optional<machine::ClockReading> readRealTimeClock(machine::Machine&) override { return localTimeOfDay(); }

 private:
  void serveEvents(machine::Machine&, KeysGo) override {}
  void sleepNs(std::int64_t ns) override {
    const timespec pause{static_cast<time_t>(ns / 1'000'000'000), static_cast<long>(ns % 1'000'000'000)};
    nanosleep(&pause, nullptr);
  }
  std::int64_t nsUntilHostWork(machine::Machine&) const override { return kKeyLookNs; }

  RealTimeClock clock_{*this};
};

}  // namespace

std::unique_ptr<machine::HostInterface> createSdlChildHost() { return std::make_unique<SdlChildHost>(); }

}  // namespace host
