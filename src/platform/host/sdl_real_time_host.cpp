#include "platform/host/sdl_real_time_host.h"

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

bool RealTimeHost::quitRequested(machine::Machine& machine) { return machine.shared().quitRequested.load() != 0; }

std::uint64_t RealTimeHost::runDueInterrupts(machine::Machine& machine) {
  const std::uint64_t served = machine.runTimerUntil(realTimeClock(machine));
  if (served > 0) screenMayHaveChanged_ = true;
  return served;
}

int RealTimeHost::sleepFor(machine::Machine& machine, int shortestForTimerMs) const {
  std::int64_t ns = std::max(nsUntilClock(machine, machine.nextInterruptClock()), shortestForTimerMs * kNsPerMs);
  if (const std::int64_t host = nsUntilHostWork(); host >= 0) ns = std::min(ns, host);
  return static_cast<int>(std::clamp<std::int64_t>((ns + kNsPerMs - 1) / kNsPerMs, 1, kLongestSleepMs));
}

void RealTimeHost::serve(machine::Machine& machine, KeysGo keys) {
  runDueInterrupts(machine);
  serveEvents(machine, keys);
}

void RealTimeHost::poll(machine::Machine& machine) {
  screenMayHaveChanged_ = true;
  const std::int64_t now = monotonicNs();
  if (now - lastPollNs_ < kPollIntervalNs) return;
  lastPollNs_ = now;
  serve(machine, KeysGo::ToProgram);
}

void RealTimeHost::waitForKey(machine::Machine& machine) {
  screenMayHaveChanged_ = true;
  for (;;) {
    serve(machine, KeysGo::ToProgram);
    if (!machine.keyboard().bufferEmpty() || quitRequested(machine)) return;
    sleepMs(sleepFor(machine, kKeyWaitBatchMs));
  }
}

void RealTimeHost::waitForInterrupt(machine::Machine& machine) {
  screenMayHaveChanged_ = true;
  while (runDueInterrupts(machine) == 0) {
    serveEvents(machine, KeysGo::ToProgram);
    if (quitRequested(machine)) return;
    sleepMs(sleepFor(machine, kInterruptWaitBatchMs));
  }
}

void RealTimeHost::serveWhileChildRuns(machine::Machine& machine) {
  screenMayHaveChanged_ = true;  // the child draws on the shared screen
  serve(machine, KeysGo::ToChild);
  sleepMs(kChildRunSleepMs);
}

void RealTimeHost::queueAudio(std::span<const std::int16_t> samples, int sampleRate) {
  audio_.queue(samples, sampleRate);
}

std::optional<machine::ClockReading> RealTimeHost::readRealTimeClock(machine::Machine&) { return localTimeOfDay(); }

}  // namespace host
