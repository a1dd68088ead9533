// DOS time of day: the BIOS tick count since midnight, 1 193 182 / 65 536 ticks a second.
#include "platform/machine/dos.h"
#include "platform/machine/machine.h"
#include "platform/machine/timer.h"

namespace dos {

TimeOfDay getTime() {
  const std::uint64_t ticks = machine::active().biosTickCount();
  // Multiplies before dividing, in 64 bits, to keep the fraction of a second: 19 ticks give 104
  // hundredths, 1.04 s.
  const std::uint64_t hundredths = ticks * 65536 * 100 / machine::kPitClockHz;
  TimeOfDay time;
  time.hundredths = static_cast<std::uint8_t>(hundredths % 100);
  const std::uint64_t seconds = hundredths / 100;
  time.seconds = static_cast<std::uint8_t>(seconds % 60);
  time.minutes = static_cast<std::uint8_t>(seconds / 60 % 60);
  time.hours = static_cast<std::uint8_t>(seconds / 3600 % 24);
  return time;
}

bool setTime(TimeOfDay time) {
  if (time.hours > 23 || time.minutes > 59 || time.seconds > 59 || time.hundredths > 99) return false;
  machine::active().setBiosTickCount(biosTicksOf(time));
  return true;
}

// Rounds up by adding the divisor less one. One second is 100 hundredths or 18.2 ticks, hence 19,
// which getTime reads as 1.04 s; 18 ticks would read as 0.98 s, still in the second before.
std::uint32_t biosTicksOf(TimeOfDay time) {
  const std::uint64_t hundredths =
      ((std::uint64_t{time.hours} * 60 + time.minutes) * 60 + time.seconds) * 100 + time.hundredths;
  return static_cast<std::uint32_t>((hundredths * machine::kPitClockHz + 6553599) / 6553600);
}

}  // namespace dos
