#pragma once
// What the SDL host of a program and that of a child program have in common: real time
// from the shared origin, timer interrupts run as they fall due, waits that sleep, and
// sound through SDL audio.

#include <cstdint>

#include "platform/host/sdl_audio.h"
#include "platform/machine/host_interface.h"

namespace host {

class RealTimeHost : public machine::HostInterface {
 public:
  void poll(machine::Machine& machine) override;
  void waitForKey(machine::Machine& machine) override;
  void waitForInterrupt(machine::Machine& machine) override;
  void serveWhileChildRuns(machine::Machine& machine) override;
  void queueAudio(std::span<const std::int16_t> samples, int sampleRate) override;
  std::optional<machine::ClockReading> readRealTimeClock(machine::Machine& machine) override;

 protected:
  enum class KeysGo { ToProgram, ToChild };
  // Takes in the host's events and shows page 0 when a frame is due.
  virtual void serveEvents(machine::Machine& machine, KeysGo keys) = 0;
  // Sleeps for up to the given time; the host's events may end it early.
  virtual void sleepMs(int ms) = 0;
  // How soon the host has work of its own (a frame to show, a key to finish); -1 for none.
  virtual std::int64_t nsUntilHostWork() const { return -1; }

  // Whether the program, its timer interrupts or its child may have drawn since the
  // screen was last looked at: while the program waits, page 0 stays as it is.
  bool screenMayHaveChanged() const { return screenMayHaveChanged_; }
  void screenLookedAt() { screenMayHaveChanged_ = false; }

 private:
  static bool quitRequested(machine::Machine& machine);
  std::uint64_t runDueInterrupts(machine::Machine& machine);
  void serve(machine::Machine& machine, KeysGo keys);
  // How long a wait sleeps: until the next timer interrupt, but not less than
  // `shortestForTimerMs` (interrupts of a fast timer are served in batches), and not past
  // the host's own work.
  int sleepFor(machine::Machine& machine, int shortestForTimerMs) const;

  std::int64_t lastPollNs_ = 0;
  bool screenMayHaveChanged_ = true;
  SdlAudio audio_;
};

}  // namespace host
