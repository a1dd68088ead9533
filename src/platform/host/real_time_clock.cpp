#include "platform/host/real_time_clock.h"

#include <algorithm>

#include "platform/host/sdl_real_time.h"
#include "platform/machine/machine.h"

namespace host {
namespace {

// Polls come very often; events and the timer are looked at this often at most.
constexpr std::int64_t kPollIntervalNs = 1'000'000;
// A wait for a key serves the timer's interrupts in batches this far apart at least.
constexpr int kKeyWaitBatchMs = 10;
// A wait for an interrupt sleeps at least this long, so that a long delay costs little.
constexpr int kInterruptWaitBatchMs = 1;
// Longest sleep of a wait; events from the window end a sleep at once.
constexpr int kLongestSleepMs = 100;
constexpr std::int64_t kNsPerMs = 1'000'000;
// How long the parent sleeps between two looks while its child runs.
constexpr int kChildRunSleepMs = 4;

}  // namespace

bool RealTimeClock::quitRequested(machine::Machine& machine) { return machine.shared().quitRequested.load() != 0; }

std::uint64_t RealTimeClock::runDueInterrupts(machine::Machine& machine) {
  const std::uint64_t served = machine.runTimerUntil(realTimeClock(machine));
  if (served > 0) screenMayHaveChanged_ = true;
  return served;
}

int RealTimeClock::sleepFor(machine::Machine& machine, int shortestForTimerMs) const {
  std::int64_t ns = std::max(nsUntilClock(machine, machine.nextInterruptClock()), shortestForTimerMs * kNsPerMs);
  if (const std::int64_t host = events_.nsUntilHostWork(); host >= 0) ns = std::min(ns, host);
  return static_cast<int>(std::clamp<std::int64_t>((ns + kNsPerMs - 1) / kNsPerMs, 1, kLongestSleepMs));
}

void RealTimeClock::serve(machine::Machine& machine, KeysGo keys) {
  runDueInterrupts(machine);
  events_.serveEvents(machine, keys);
}

void RealTimeClock::poll(machine::Machine& machine) {
  screenMayHaveChanged_ = true;
  const std::int64_t now = monotonicNs();
  if (now - lastPollNs_ < kPollIntervalNs) return;
  lastPollNs_ = now;
  serve(machine, KeysGo::ToProgram);
}

void RealTimeClock::waitForKey(machine::Machine& machine) {
  screenMayHaveChanged_ = true;
  for (;;) {
    serve(machine, KeysGo::ToProgram);
    if (!machine.keyboard().bufferEmpty() || quitRequested(machine)) return;
    events_.sleepMs(sleepFor(machine, kKeyWaitBatchMs));
  }
}

void RealTimeClock::waitForInterrupt(machine::Machine& machine) {
  screenMayHaveChanged_ = true;
  while (runDueInterrupts(machine) == 0) {
    events_.serveEvents(machine, KeysGo::ToProgram);
    if (quitRequested(machine)) return;
    events_.sleepMs(sleepFor(machine, kInterruptWaitBatchMs));
  }
}

void RealTimeClock::serveWhileChildRuns(machine::Machine& machine) {
  screenMayHaveChanged_ = true;  // the child draws on the shared screen
  serve(machine, KeysGo::ToChild);
  events_.sleepMs(kChildRunSleepMs);
}

}  // namespace host
