#pragma once
// What the machine asks of the host under it at its service points: every keyboard call,
// delay and wait for an interrupt. The host pumps its events, moves time on, runs the
// timer interrupts that are due and presents page 0.

#include <cstdint>
#include <optional>
#include <span>

namespace machine {

class Machine;

struct ClockReading {
  std::uint8_t hours, minutes, seconds;
};

class HostInterface {
 public:
  virtual ~HostInterface() = default;
  // A service point that does not wait.
  virtual void poll(Machine& machine) = 0;
  // Returns once the keyboard buffer holds a key, or ends the run. A host in real time
  // sleeps until something of its own happens (a key, the window, sound or a frame due) or
  // the run is asked to end: the timer's interrupts change nothing a key wait looks at and
  // are served when it wakes.
  virtual void waitForKey(Machine& machine) = 0;
  // Returns once at least one timer interrupt has been served.
  virtual void waitForInterrupt(Machine& machine) = 0;
  // Returns once the machine's clock has reached the given clock, every timer interrupt up
  // to it served, or when the run is to end: a wait whose end is known.
  virtual void waitUntilClock(Machine& machine, std::uint64_t clock) = 0;
  // While a child program runs on the shared machine: serves the host (its events, the
  // screen the child draws) and returns once the child may have ended, at the latest when
  // `childEnded` becomes readable, a descriptor that does when the child has ended (-1 where
  // there is none: then it returns soon). Called again until the child has ended.
  virtual void serveWhileChildRuns(Machine& machine, int childEnded) = 0;
  // Mono sound of the speaker and the converter, -1 to 1, at the rate of the sound driver's
  // ticks; the host resamples it to what it plays or writes.
  virtual void queueAudio(std::span<const float> samples, double sampleRate) = 0;
  // The end of the sound: what the host still holds of it is played or written.
  virtual void finishAudio() {}
  // The battery clock; nothing when it cannot be read.
  virtual std::optional<ClockReading> readRealTimeClock(Machine& machine) = 0;
};

}  // namespace machine
