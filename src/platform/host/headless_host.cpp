#include "platform/host/headless_host.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>

#include "platform/host/run_outputs.h"
#include "platform/machine/machine.h"

namespace host {

std::uint64_t clocksOfMs(std::uint64_t ms) { return ms * machine::kPitClockHz / 1000; }

HeadlessHost::HeadlessHost(KeyScript script) : script_(std::move(script)) {}

const ScriptItem* HeadlessHost::nextItem(machine::Machine& machine) const {
  const std::uint32_t index = machine.shared().script.nextItem;
  return index < script_.items.size() ? &script_.items[index] : nullptr;
}

void HeadlessHost::useItem(machine::Machine& machine) {
  machine::ScriptProgress& progress = machine.shared().script;
  ++progress.nextItem;
  progress.anchorClock = machine.clock();
  // Used up once no key is left; shots still ahead are written when the run ends.
  if (progress.exhaustedSinceClock == machine::kNever && !keyAhead(machine))
    progress.exhaustedSinceClock = machine.clock();
}

bool HeadlessHost::keyAhead(machine::Machine& machine) const {
  for (std::size_t i = machine.shared().script.nextItem; i < script_.items.size(); ++i)
    if (script_.items[i].kind == ScriptItem::Kind::Key) return true;
  return false;
}

std::optional<std::uint64_t> HeadlessHost::nextTimedKeyClock(machine::Machine& machine) const {
  const machine::ScriptProgress& progress = machine.shared().script;
  for (std::size_t i = progress.nextItem; i < script_.items.size(); ++i) {
    const ScriptItem& item = script_.items[i];
    if (item.kind == ScriptItem::Kind::Shot) continue;
    if (!item.waitMs) return std::nullopt;
    return progress.anchorClock + clocksOfMs(*item.waitMs);
  }
  return std::nullopt;
}

void HeadlessHost::writeShotsAhead(machine::Machine& machine) {
  machine::ScriptProgress& progress = machine.shared().script;
  while (const ScriptItem* item = nextItem(machine)) {
    if (item->kind != ScriptItem::Kind::Shot) return;
    writeScreenshot(machine, item->file);
    // A shot does not move the time from which the next timed key is counted.
    const std::uint64_t anchor = progress.anchorClock;
    useItem(machine);
    progress.anchorClock = anchor;
  }
}

void HeadlessHost::endExhausted(machine::Machine& machine) { machine.endRun(124, "key script exhausted"); }

void HeadlessHost::poll(machine::Machine&) {}

void HeadlessHost::advanceTo(machine::Machine& machine, std::uint64_t target) {
  for (;;) {
    const machine::ScriptProgress& progress = machine.shared().script;
    const auto keyClock = nextTimedKeyClock(machine);
    if (keyClock && *keyClock <= target) {
      runTimerServingQuit(machine, *keyClock);
      writeShotsAhead(machine);
      machine.keyboard().press(nextItem(machine)->key);
      useItem(machine);
      continue;
    }
    if (!keyAhead(machine)) {
      // A script without keys is used up from the start of the run.
      const std::uint64_t since =
          progress.exhaustedSinceClock != machine::kNever ? progress.exhaustedSinceClock : progress.anchorClock;
      const std::uint64_t limit = since + clocksOfMs(kExhaustedRunLimitMs);
      if (target >= limit) {
        runTimerServingQuit(machine, limit);
        writeShotsAhead(machine);
        endExhausted(machine);
      }
    }
    runTimerServingQuit(machine, target);
    return;
  }
}

void HeadlessHost::runTimerServingQuit(machine::Machine& machine, std::uint64_t target) {
  // Virtual time may run far ahead in one wait; a request to end is looked at on the way.
  const std::uint64_t step = clocksOfMs(kQuitLookMs);
  do {
    machine.runTimerUntil(std::min(target, machine.clock() + step));
    machine.endRunIfQuitRequested();
  } while (machine.clock() < target);
}

void HeadlessHost::advanceMs(machine::Machine& machine, std::uint64_t ms) {
  advanceTo(machine, machine.clock() + clocksOfMs(ms));
}

void HeadlessHost::waitForKey(machine::Machine& machine) {
  while (machine.keyboard().bufferEmpty()) {
    writeShotsAhead(machine);
    const ScriptItem* item = nextItem(machine);
    if (!item) endExhausted(machine);
    if (!item->waitMs) {
      // An untimed key goes to the read that waits for it; no discard can take it first.
      machine.keyboard().putInBuffer(item->key);
      useItem(machine);
      return;
    }
    advanceTo(machine, *nextTimedKeyClock(machine));
  }
}

void HeadlessHost::waitForInterrupt(machine::Machine& machine) { advanceTo(machine, machine.nextInterruptClock()); }

void HeadlessHost::waitUntilClock(machine::Machine& machine, std::uint64_t clock) {
  if (clock > machine.clock()) advanceTo(machine, clock);
}

// The child has the script and the clock; there is nothing to serve but the wait for its end.
void HeadlessHost::serveWhileChildRuns(machine::Machine&, int childEnded) {
  if (childEnded < 0) {
    usleep(1000);
    return;
  }
  pollfd ended{childEnded, POLLIN, 0};
  ::poll(&ended, 1, -1);
}

void HeadlessHost::queueAudio(std::span<const float> samples, double sampleRate) {
  if (audio_) audio_->append(resampler_.convert(samples, sampleRate), resampler_.outputRate());
}

void HeadlessHost::finishAudio() {
  if (!audio_) return;
  audio_->append(resampler_.finish(), resampler_.outputRate());
  audio_->finish();
}

std::optional<machine::ClockReading> HeadlessHost::readRealTimeClock(machine::Machine& machine) {
  // A fixed noon at the start of the run, so that every run reads the same times.
  const std::uint64_t seconds = 12 * 3600 + machine.clock() / machine::kPitClockHz;
  return machine::ClockReading{static_cast<std::uint8_t>(seconds / 3600 % 24),
                               static_cast<std::uint8_t>(seconds / 60 % 60), static_cast<std::uint8_t>(seconds % 60)};
}

}  // namespace host
