#pragma once
// The programmable interval timer: channel 0 raises IRQ 0, channel 2 drives the speaker.
// Counts are reached through ports 40h-43h as on the PC.

#include <cstdint>

namespace machine {

inline constexpr std::uint32_t kPitClockHz = 1193182;

struct PitChannel {
  std::uint8_t mode = 3;
  std::uint8_t access = 3;      // 1 low byte only, 2 high byte only, 3 low then high
  bool expectHighByte = false;  // in low-then-high access, the next byte is the high one
  std::uint16_t count = 0;      // the reload value as written; 0 stands for 65536
  std::uint16_t pendingLow = 0;
  std::uint32_t period() const { return count == 0 ? 65536u : count; }
};

class Pit {
 public:
  // Port 43h.
  void writeControl(std::uint8_t value);
  // Ports 40h-42h. Returns true when a complete count has been loaded.
  bool writeCounter(int channel, std::uint8_t value);
  std::uint8_t readCounter(int channel) const;

  const PitChannel& channel(int index) const { return channels_[index]; }
  // Input clocks between two IRQ 0.
  std::uint32_t interruptPeriod() const { return channels_[0].period(); }

 private:
  PitChannel channels_[3];
};

}  // namespace machine
