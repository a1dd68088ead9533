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
// How long the parent sleeps between two looks at a child whose end it cannot watch.
constexpr std::int64_t kChildLookNs = 4'000'000;

}  // namespace

bool RealTimeClock::quitRequested(machine::Machine& machine) { return machine.shared().quitRequested.load() != 0; }

void RealTimeClock::sleepUntil(machine::Machine& machine, std::int64_t ns, int alsoWatched) {
  if (const std::int64_t host = events_.nsUntilHostWork(machine); host >= 0 && (ns < 0 || host < ns)) ns = host;
  events_.sleep(machine, ns, alsoWatched);
}

void RealTimeClock::poll(machine::Machine& machine) {
  const std::int64_t now = monotonicNs();
  if (now - lastPollNs_ < kPollIntervalNs) return;
  lastPollNs_ = now;
  machine.runTimerUntil(realTimeClock(machine));
  events_.serveEvents(machine, KeysGo::ToProgram);
}

// The timer's interrupts change nothing a key wait looks at; they are served at each wake,
// which comes with an event, the host's own work or a request to end, never on a period.
void RealTimeClock::waitForKey(machine::Machine& machine) {
  for (;;) {
    machine.runTimerUntil(realTimeClock(machine));
    events_.serveEvents(machine, KeysGo::ToProgram);
    if (!machine.keyboard().bufferEmpty() || quitRequested(machine)) return;
    sleepUntil(machine, -1);
  }
}

// A halt ends at an interrupt. Of the timer's, the program can tell apart only those that
// change what it sees (the driver's clip played out, its delay counted down), so the wait
// sleeps until the first of them; a key, itself an interrupt, ends it sooner, once a tick
// has been served. Without such a tick ahead it ends at the next.
void RealTimeClock::waitForInterrupt(machine::Machine& machine) {
  const std::uint64_t servedBefore = machine.interruptsServed();
  const std::uint64_t ahead = machine.ticksUntilChange();
  const std::uint64_t awaited = servedBefore + (ahead == machine::kNoTicks ? 1 : ahead);
  for (;;) {
    machine.runTimerUntil(realTimeClock(machine));
    events_.serveEvents(machine, KeysGo::ToProgram);
    const std::uint64_t served = machine.interruptsServed();
    if (served >= awaited || quitRequested(machine)) return;
    if (served > servedBefore && !machine.keyboard().bufferEmpty()) return;
    const std::uint64_t awaitedClock =
        machine.nextInterruptClock() + (awaited - served - 1) * machine.ports().pit().interruptPeriod();
    sleepUntil(machine, std::max(nsUntilClock(machine, awaitedClock), kInterruptWaitBatchNs));
  }
}

// The clock stops at the wait's end even when the wake came later, so that a program timing
// its steps by such waits keeps its pace: a late wake or a long present shortens the next wait.
void RealTimeClock::waitUntilClock(machine::Machine& machine, std::uint64_t clock) {
  for (;;) {
    machine.runTimerUntil(std::min(realTimeClock(machine), clock));
    events_.serveEvents(machine, KeysGo::ToProgram);
    if (machine.clock() >= clock || quitRequested(machine)) return;
    sleepUntil(machine, nsUntilClock(machine, clock));
  }
}

void RealTimeClock::serveWhileChildRuns(machine::Machine& machine, int childEnded) {
  machine.runTimerUntil(realTimeClock(machine));
  events_.serveEvents(machine, KeysGo::ToChild);
  sleepUntil(machine, childEnded >= 0 ? -1 : kChildLookNs, childEnded);
}

}  // namespace host
