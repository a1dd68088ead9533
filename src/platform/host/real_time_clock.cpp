#include "platform/host/real_time_clock.h"

#include <algorithm>

#include "platform/host/sdl_real_time.h"
#include "platform/machine/machine.h"

namespace host {
namespace {

// Polls come very often; events and the timer are looked at this often at most.
constexpr std::int64_t kPollIntervalNs = 1'000'000;
// A wait for the next interrupt sleeps at least this long, so that the loop of a program
// halting for ticks of a fast timer wakes a thousand times a second, not at every tick.
constexpr std::int64_t kInterruptWaitBatchNs = 1'000'000;
// Longest sleep of a wait; events from the window end a sleep at once.
constexpr std::int64_t kLongestSleepNs = 100'000'000;
// How long the parent sleeps between two looks while its child runs.
constexpr std::int64_t kChildRunSleepNs = 4'000'000;

}  // namespace

bool RealTimeClock::quitRequested(machine::Machine& machine) { return machine.shared().quitRequested.load() != 0; }

void RealTimeClock::sleepAtMost(machine::Machine& machine, std::int64_t ns) {
  ns = std::min(ns, kLongestSleepNs);
  if (const std::int64_t host = events_.nsUntilHostWork(machine); host >= 0) ns = std::min(ns, host);
  events_.sleepNs(std::max<std::int64_t>(ns, 0));
}

void RealTimeClock::poll(machine::Machine& machine) {
  const std::int64_t now = monotonicNs();
  if (now - lastPollNs_ < kPollIntervalNs) return;
  lastPollNs_ = now;
  machine.runTimerUntil(realTimeClock(machine));
  events_.serveEvents(machine, KeysGo::ToProgram);
}

// The timer's interrupts change nothing a key wait looks at; they are served at each wake,
// which comes with an event, the host's own work, or the longest sleep.
void RealTimeClock::waitForKey(machine::Machine& machine) {
  for (;;) {
    machine.runTimerUntil(realTimeClock(machine));
    events_.serveEvents(machine, KeysGo::ToProgram);
    if (!machine.keyboard().bufferEmpty() || quitRequested(machine)) return;
    sleepAtMost(machine, kLongestSleepNs);
  }
}

void RealTimeClock::waitForInterrupt(machine::Machine& machine) {
  while (machine.runTimerUntil(realTimeClock(machine)) == 0) {
    events_.serveEvents(machine, KeysGo::ToProgram);
    if (quitRequested(machine)) return;
    sleepAtMost(machine, std::max(nsUntilClock(machine, machine.nextInterruptClock()), kInterruptWaitBatchNs));
  }
}

// The clock stops at the wait's end even when the wake came later, so that a program timing
// its steps by such waits keeps its pace: a late wake or a long present shortens the next wait.
void RealTimeClock::waitUntilClock(machine::Machine& machine, std::uint64_t clock) {
  for (;;) {
    machine.runTimerUntil(std::min(realTimeClock(machine), clock));
    events_.serveEvents(machine, KeysGo::ToProgram);
    if (machine.clock() >= clock || quitRequested(machine)) return;
    sleepAtMost(machine, nsUntilClock(machine, clock));
  }
}

void RealTimeClock::serveWhileChildRuns(machine::Machine& machine, int) {
  machine.runTimerUntil(realTimeClock(machine));
  events_.serveEvents(machine, KeysGo::ToChild);
  events_.sleepNs(kChildRunSleepNs);
}

}  // namespace host
