/*
 * Checks the timer interrupt against the machine's own clock, so no test depends on real time. A
 * test hooks the timer vector with countTick, programs the timer or the interrupt mask through
 * ports, lets machine time pass and compares tick counts or due times. The counter is shared by
 * the tests, so a test that reads it resets it first.
 */
#include <gtest/gtest.h>

#include "platform/machine/machine.h"
#include "support/headless_machine.h"

namespace {

int ticks = 0;
const machine::Machine* servedOn = nullptr;
void countTick(machine::Machine& machine, void*, machine::Registers&) {
  ++ticks;
  servedOn = &machine;
}

TEST(Timer, Channel0CountSetsTheInterruptRate) {
  support::HeadlessMachine m;
  auto& machine = m.machine();
  ticks = 0;
  machine.setVector(machine::vector::Timer, {&countTick, nullptr, nullptr});
  machine.out(0x43, 0x16);  // channel 0, low byte only, mode 3
  machine.out(0x40, 100);
  const std::uint64_t start = machine.nextInterruptClock();
  // Ticks fall at start, start + 100 and so on. The last at or before start + 1193181 is number
  // 11931 counted from 0, which makes 11932.
  machine.runTimerUntil(start + machine::kPitClockHz - 1);
  EXPECT_EQ(ticks, 11932);  // 1 193 182 / 100, the first at `start`
  EXPECT_EQ(servedOn, &machine);
}

TEST(Timer, MaskedIrq0IsNotDelivered) {
  support::HeadlessMachine m;
  auto& machine = m.machine();
  ticks = 0;
  machine.setVector(machine::vector::Timer, {&countTick, nullptr, nullptr});
  // Bit 0 of the interrupt controller's mask register at port 0x21 holds back IRQ 0.
  machine.out(0x21, 0x01);
  machine.runTimerUntil(machine.clock() + machine::kPitClockHz);
  EXPECT_EQ(ticks, 0);
}

TEST(Timer, WaitForInterruptServesOneTickAndMovesTimeToIt) {
  support::HeadlessMachine m;
  auto& machine = m.machine();
  ticks = 0;
  machine.setVector(machine::vector::Timer, {&countTick, nullptr, nullptr});
  // Read before the wait, because serving the tick moves the next due time on.
  const std::uint64_t due = machine.nextInterruptClock();
  machine.waitForInterrupt();
  EXPECT_EQ(ticks, 1);
  EXPECT_EQ(machine.clock(), due);
}

}  // namespace

namespace {

TEST(Timer, CountAfterAControlWordStartsANewPeriodAtOnce) {
  support::HeadlessMachine m;
  auto& machine = m.machine();
  // Puts the clock exactly on a tick, so the periods below can be counted from machine.clock().
  machine.waitForInterrupt();
  machine.out(0x43, 0x16);
  machine.out(0x40, 100);
  EXPECT_EQ(machine.nextInterruptClock(), machine.clock() + 100);
  // A count written alone waits for the running period to end.
  machine.out(0x40, 200);
  const std::uint64_t due = machine.nextInterruptClock();
  EXPECT_EQ(due, machine.clock() + 100);
  machine.waitForInterrupt();
  EXPECT_EQ(machine.nextInterruptClock(), due + 200);
}

}  // namespace
