#pragma once
// The sound driver of the replay program. It plays unsigned 8-bit samples from memory,
// one per timer tick, as speaker pulses or as bytes for the converter on the printer port,
// and measures the replay's delays in ticks. Programs reach it through interrupt FFh with
// a request code in AH; it owns vectors FFh and 08h from install to uninstall.

#include <array>
#include <cstdint>

#include "platform/machine/interrupts.h"

namespace machine {
class Machine;
}

namespace sound {

// Request codes in AH.
namespace request {
inline constexpr std::uint8_t PlaySpeaker = 0, Status = 1, Delay = 2, Disable = 3, Enable = 4, PlayConverter = 5;
}  // namespace request

inline constexpr std::uint8_t kIdle = 0xFF, kPlaying = 0x00;                   // `state`, the status in AL
inline constexpr std::uint8_t kSpeakerDevice = 0x00, kConverterDevice = 0xFF;  // `device`
inline constexpr std::uint8_t kFastDivisor = 100;  // timer clocks per tick after install: 11 932 Hz
// The highest rate byte: divisor 255, 4 679 Hz. Larger bytes are taken as this one, so
// the divisor never wraps to 0 (a delay would divide by it) or to a runaway rate.
inline constexpr std::uint8_t kSlowestRate = 155;

// Speaker pulse width in timer clocks for each sample value: flat at both ends, steep in
// the middle, 1 to 75.
extern const std::array<std::uint8_t, 256> pulseWidthTable;

// The driver's state, kept in the block that installSoundDriver allocates.
struct SoundDriver {
  std::uint8_t device = kSpeakerDevice;
  std::uint16_t position = 0;  // index of the next sample
  std::uint8_t state = kIdle;
  std::uint8_t disabled = 0x00;         // FFh disabled
  std::uint8_t divisor = kFastDivisor;  // timer clocks of one sample period, as last played
  std::uint16_t delayCount = 0;         // ticks left of a delay
  std::uint16_t clipLength = 0;
  std::uint16_t repeatsLeft = 0;                  // plays still to come, the current one included
  std::uint16_t clipOffset = 0, clipSegment = 0;  // normalised: the offset is 0-15
  machine::InterruptVector savedSoundVector;
  machine::InterruptVector savedTimerVector;
};

// The install and uninstall entries of a driver.
void installEntry(SoundDriver& driver, machine::Machine& machine);
void uninstallEntry(SoundDriver& driver, machine::Machine& machine);

// Start-up of the replay program, before anything else: allocates the driver's block and
// installs the driver. Without memory for the block nothing is installed and every request
// does nothing.
void installSoundDriver();
// No driver loaded, as the program starts; an earlier machine's driver is forgotten, not
// uninstalled.
void forgetSoundDriver();
// Every exit of the replay program: uninstalls the driver, which sets the DOS time from
// the real-time clock, and frees the block.
void removeSoundDriver();

}  // namespace sound
