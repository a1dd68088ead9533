/*
 * Converts between the monotonic clock's nanoseconds and the machine's timer clocks, both counted
 * from one origin in the shared state. The first conversion that needs the origin sets it, and
 * later ones reuse it. The time of day is read separately, from the system's wall clock.
 */
#include "platform/host/sdl_real_time.h"

#include <ctime>

#include "platform/machine/machine.h"

namespace host {
namespace {

constexpr std::int64_t kNsPerSecond = 1'000'000'000;

// Split into whole seconds and the rest so that the products stay inside 64 bits.
std::uint64_t clocksOfNs(std::int64_t ns) {
  const auto seconds = static_cast<std::uint64_t>(ns / kNsPerSecond);
  const auto rest = static_cast<std::uint64_t>(ns % kNsPerSecond);
  return seconds * machine::kPitClockHz + rest * machine::kPitClockHz / kNsPerSecond;
}

std::int64_t nsOfClocks(std::uint64_t clocks) {
  const std::uint64_t seconds = clocks / machine::kPitClockHz;
  const std::uint64_t rest = clocks % machine::kPitClockHz;
  return static_cast<std::int64_t>(seconds * kNsPerSecond + rest * kNsPerSecond / machine::kPitClockHz);
}

// Zero stands for "not set yet". With the monotonic clock at 5 s and the machine's clock at 2 s
// the origin becomes 3 s, so one second later the machine's clock reads 3 s.
std::int64_t origin(machine::Machine& machine) {
  std::atomic<std::int64_t>& shared = machine.shared().realTimeOriginNs;
  std::int64_t value = shared.load();
  if (value != 0) return value;
  const std::int64_t proposed = monotonicNs() - nsOfClocks(machine.clock());
  // Another process may have set it meanwhile; then its origin holds.
  return shared.compare_exchange_strong(value, proposed) ? proposed : value;
}

}  // namespace

std::int64_t monotonicNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::int64_t>(now.tv_sec) * kNsPerSecond + now.tv_nsec;
}

std::uint64_t realTimeClock(machine::Machine& machine) {
  const std::int64_t elapsed = monotonicNs() - origin(machine);
  // On the first call the origin may be computed from a slightly later reading, leaving elapsed
  // just below zero; cast to unsigned, that would become a huge clock.
  return elapsed > 0 ? clocksOfNs(elapsed) : 0;
}

std::int64_t nsUntilClock(machine::Machine& machine, std::uint64_t clock) {
  const std::int64_t remaining = nsOfClocks(clock) - (monotonicNs() - origin(machine));
  return remaining > 0 ? remaining : 0;
}

std::optional<machine::ClockReading> localTimeOfDay() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (!localtime_r(&now, &local)) return std::nullopt;
  return machine::ClockReading{static_cast<std::uint8_t>(local.tm_hour), static_cast<std::uint8_t>(local.tm_min),
                               static_cast<std::uint8_t>(local.tm_sec)};
}

}  // namespace host
