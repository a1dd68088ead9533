/*
 * Turns bytes written to the timer's ports into reload counts. Nothing counts down here: a control
 * byte sets how a channel takes its data bytes, and the count changes only when a load is
 * complete.
 */
#include "platform/machine/timer.h"

namespace machine {

void Pit::writeControl(std::uint8_t value) {
  const int index = value >> 6;
  if (index == 3) return;  // read-back: no program uses it
  const std::uint8_t access = (value >> 4) & 3;
  if (access == 0) return;  // counter latch: the count stays
  PitChannel& channel = channels_[index];
  channel.access = access;
  channel.mode = (value >> 1) & 7;
  // A half-written count is dropped, so the next data byte counts as a low byte again.
  channel.expectHighByte = false;
}

bool Pit::writeCounter(int index, std::uint8_t value) {
  PitChannel& channel = channels_[index];
  switch (channel.access) {
    case 1:
      channel.count = value;
      return true;
    case 2:
      channel.count = static_cast<std::uint16_t>(value << 8);
      return true;
    default:
      if (!channel.expectHighByte) {
        channel.pendingLow = value;
        channel.expectHighByte = true;
        return false;
      }
      // 34h and then 12h load 1234h.
      channel.count = static_cast<std::uint16_t>(value << 8 | channel.pendingLow);
      channel.expectHighByte = false;
      return true;
  }
}

std::uint8_t Pit::readCounter(int index) const { return static_cast<std::uint8_t>(channels_[index].count); }

}  // namespace machine
