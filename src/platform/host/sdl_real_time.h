#pragma once
// Real time for the SDL hosts: the machine's clock follows the monotonic clock from an
// origin kept in the shared state, so that a parent and its child keep one time.

#include <cstdint>
#include <optional>

#include "platform/machine/host_interface.h"

namespace machine {
class Machine;
}

namespace host {

std::int64_t monotonicNs();

// The machine's clock now, in timer input clocks. The first host to ask sets the origin
// so that the clock goes on from where the machine's clock stands.
std::uint64_t realTimeClock(machine::Machine& machine);

// Nanoseconds from now until the machine's clock reaches the given clock; 0 when it has.
std::int64_t nsUntilClock(machine::Machine& machine, std::uint64_t clock);

// The local time of day.
std::optional<machine::ClockReading> localTimeOfDay();

}  // namespace host
