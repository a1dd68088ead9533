#pragma once
// The service points of a machine in real time, as the SDL host of a program and that of a
// child program keep them: time from the shared origin, timer interrupts run as they fall
// due, and waits that sleep until something they wait for can have happened. What the host
// itself does at them (its events, its sleep, its own deadlines) it says through HostEvents.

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
  // Sleeps until the given time from now has passed (-1: no time set) or something wakes
  // it: the host's events, a wake of the machine (machine::wake, a request to end), or
  // `alsoWatched` becoming readable (-1: nothing else).
  virtual void sleep(machine::Machine& machine, std::int64_t ns, int alsoWatched) = 0;
  // How soon the host has work of its own (a frame to show, a key to finish, sound to
  // queue, a sound device to close); -1 for none.
  virtual std::int64_t nsUntilHostWork(machine::Machine&) const { return -1; }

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
  void waitUntilClock(machine::Machine& machine, std::uint64_t clock);
  void serveWhileChildRuns(machine::Machine& machine, int childEnded);

 private:
  using KeysGo = HostEvents::KeysGo;
  static bool quitRequested(machine::Machine& machine);
  // Sleeps until the given time from now has passed (-1: no time set), the host has work or
  // something wakes the sleep.
  void sleepUntil(machine::Machine& machine, std::int64_t ns, int alsoWatched = -1);

  HostEvents& events_;
  std::int64_t lastPollNs_ = 0;
};

}  // namespace host
