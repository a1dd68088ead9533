// The real-time service points, with a host whose wakes come late.
#include "platform/host/real_time_clock.h"

#include <gtest/gtest.h>
#include <time.h>

#include <vector>

#include "platform/machine/keys.h"
#include "support/headless_machine.h"

namespace {

constexpr std::int64_t kLateNs = 3'000'000;

class LateWakes : public host::HostEvents {
 public:
  void serveEvents(machine::Machine&, KeysGo) override { ++served; }
  void sleep(machine::Machine&, std::int64_t ns, int) override {
    sleeps.push_back(ns);
    ns += kLateNs;
    const timespec pause{static_cast<time_t>(ns / 1'000'000'000), static_cast<long>(ns % 1'000'000'000)};
    nanosleep(&pause, nullptr);
  }
  int served = 0;
  std::vector<std::int64_t> sleeps;
};

// A program timing its steps by such waits keeps its pace: each wait ends at the clock it
// was given, however late the wake, and its sleeps never reach past that end.
TEST(RealTimeClock, AWaitWithAnEndStopsTheClockThereHoweverLateTheWake) {
  support::HeadlessMachine m;  // only its machine: time is kept here in real time
  machine::Machine& machine = m.machine();
  LateWakes events;
  host::RealTimeClock clock(events);
  constexpr std::uint64_t kStep = 12'000;  // about 10 ms
  const std::uint64_t start = machine.clock();
  for (std::uint64_t step = 1; step <= 3; ++step) {
    clock.waitUntilClock(machine, start + step * kStep);
    EXPECT_EQ(machine.clock(), start + step * kStep) << step;
  }
  EXPECT_GT(events.served, 0);
  ASSERT_FALSE(events.sleeps.empty());
  for (const std::int64_t ns : events.sleeps) EXPECT_LE(ns, 10'100'000);
}

// A key wait sleeps until something wakes it, however fast the timer ticks: no wake comes
// on a period of its own.
TEST(RealTimeClock, AKeyWaitSleepsWithoutALimit) {
  support::HeadlessMachine m;
  machine::Machine& machine = m.machine();
  machine.out(machine::port::PitControl, 0x36);  // channel 0 at 11 932 ticks a second
  machine.out(machine::port::PitCounter0, 100);
  machine.out(machine::port::PitCounter0, 0);
  class KeyAfterSleep : public host::HostEvents {
   public:
    void serveEvents(machine::Machine&, KeysGo) override {}
    void sleep(machine::Machine& machine, std::int64_t ns, int) override {
      sleeps.push_back(ns);
      machine.keyboard().putInBuffer(*machine::namedKey("Enter"));
    }
    std::vector<std::int64_t> sleeps;
  } events;
  host::RealTimeClock clock(events);
  clock.waitForKey(machine);
  EXPECT_EQ(events.sleeps, std::vector<std::int64_t>{-1});
  EXPECT_FALSE(machine.keyboard().bufferEmpty());
}

}  // namespace
