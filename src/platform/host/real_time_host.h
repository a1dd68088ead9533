#pragma once
// A host that keeps real time: its service points are those of a RealTimeClock serving the
// host's own events, which the host gives as HostEvents.

#include "platform/host/real_time_clock.h"
#include "platform/machine/host_interface.h"

namespace host {

class RealTimeHost : public machine::HostInterface, protected HostEvents {
 public:
  void poll(machine::Machine& machine) override { clock_.poll(machine); }
  void waitForKey(machine::Machine& machine) override { clock_.waitForKey(machine); }
  void waitForInterrupt(machine::Machine& machine) override { clock_.waitForInterrupt(machine); }
  void waitUntilClock(machine::Machine& machine, std::uint64_t clock) override {
    clock_.waitUntilClock(machine, clock);
  }
  void serveWhileChildRuns(machine::Machine& machine, int childEnded) override {
    clock_.serveWhileChildRuns(machine, childEnded);
  }

 private:
  RealTimeClock clock_{*this};
};

}  // namespace host
