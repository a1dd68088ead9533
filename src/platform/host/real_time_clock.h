#pragma once
// The service points of a machine in real time, as the SDL host of a program and that of a
// child program keep them: time from the shared origin, timer interrupts run as they fall
// due, and waits that sleep. What the host itself does at them (its events, its sleep, its
// own deadlines) it says through HostEvents.

#include <cstdint>

namespace machine {
class Machine;
}

namespace host {

class HostEvents {
 public:
  enum class KeysGo { ToProgram, ToChild };
  // Takes in the host's events and shows page 0 when a frame is due.
  virtual void serveEvents(machine::Machine& machine, KeysGo keys) = 0;
  // Sleeps for up to the given time; the host's events may end it early.
  virtual void sleepMs(int ms) = 0;
  // How soon the host has work of its own (a frame to show, a key to finish); -1 for none.
  virtual std::int64_t nsUntilHostWork() const { return -1; }

 protected:
  ~HostEvents() = default;
};

class RealTimeClock {
 public:
  explicit RealTimeClock(HostEvents& events) : events_(events) {}

  // The service points of machine::HostInterface.
  void poll(machine::Machine& machine);
  void waitForKey(machine::Machine& machine);
  void waitForInterrupt(machine::Machine& machine);
  void serveWhileChildRuns(machine::Machine& machine);

  // Whether the program, its timer interrupts or its child may have drawn since the
  // screen was last looked at: while the program waits, page 0 stays as it is.
  bool screenMayHaveChanged() const { return screenMayHaveChanged_; }
  void screenLookedAt() { screenMayHaveChanged_ = false; }

 private:
  using KeysGo = HostEvents::KeysGo;
  static bool quitRequested(machine::Machine& machine);
  std::uint64_t runDueInterrupts(machine::Machine& machine);
  void serve(machine::Machine& machine, KeysGo keys);
  // How long a wait sleeps: until the next timer interrupt, but not less than
  // `shortestForTimerMs` (interrupts of a fast timer are served in batches), and not past
  // the host's own work.
  int sleepFor(machine::Machine& machine, int shortestForTimerMs) const;

  HostEvents& events_;
  std::int64_t lastPollNs_ = 0;
  bool screenMayHaveChanged_ = true;
};

}  // namespace host
