#include "platform/host/sdl_real_time_host.h"

#include <algorithm>

#include "platform/host/sdl_real_time.h"
#include "platform/machine/machine.h"

namespace host {
namespace {

// Polls come very often; events and the timer are looked at this often at most.
constexpr std::int64_t kPollIntervalNs = 1'000'000;
// Longest sleep of a wait, so that events, frames and sound are served in between.
constexpr int kLongestSleepMs = 10;
// How long the parent sleeps between two looks while its child runs.
constexpr int kChildRunSleepMs = 4;

}  // namespace

bool RealTimeHost::quitRequested(machine::Machine& machine) { return machine.shared().quitRequested.load() != 0; }

std::uint64_t RealTimeHost::runDueInterrupts(machine::Machine& machine) {
  return machine.runTimerUntil(realTimeClock(machine));
}

void RealTimeHost::serve(machine::Machine& machine, KeysGo keys) {
  runDueInterrupts(machine);
  serveEvents(machine, keys);
}

void RealTimeHost::poll(machine::Machine& machine) {
  const std::int64_t now = monotonicNs();
  if (now - lastPollNs_ < kPollIntervalNs) return;
  lastPollNs_ = now;
  serve(machine, KeysGo::ToProgram);
}

void RealTimeHost::waitForKey(machine::Machine& machine) {
  for (;;) {
    serve(machine, KeysGo::ToProgram);
    if (!machine.keyboard().bufferEmpty() || quitRequested(machine)) return;
    sleepMs(kLongestSleepMs);
  }
}

void RealTimeHost::waitForInterrupt(machine::Machine& machine) {
  while (runDueInterrupts(machine) == 0) {
    serveEvents(machine, KeysGo::ToProgram);
    if (quitRequested(machine)) return;
    // At least a millisecond, so that a fast timer's interrupts are served in batches.
    const std::int64_t ns = nsUntilClock(machine, machine.nextInterruptClock());
    const int ms = static_cast<int>(std::clamp<std::int64_t>((ns + 999'999) / 1'000'000, 1, kLongestSleepMs));
    sleepMs(ms);
  }
}

void RealTimeHost::serveWhileChildRuns(machine::Machine& machine) {
  serve(machine, KeysGo::ToChild);
  sleepMs(kChildRunSleepMs);
}

void RealTimeHost::queueAudio(std::span<const std::int16_t> samples, int sampleRate) {
  audio_.queue(samples, sampleRate);
}

std::optional<machine::ClockReading> RealTimeHost::readRealTimeClock(machine::Machine&) { return localTimeOfDay(); }

}  // namespace host
