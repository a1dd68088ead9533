#pragma once
// The PC speaker, driven by channel 2 of the timer in one-shot mode: each count written
// drops its output for that many clocks, heard only while port 61h connects it (bits 0
// and 1). Over a sample period it sounds at the average level of its output, so the
// pulse carrier never reaches the sound.

#include <cstdint>

#include "platform/machine/sound_source.h"
#include "platform/machine/timer.h"

namespace machine {

class Speaker {
 public:
  // Port 61h.
  void controlWritten(std::uint8_t value, std::uint64_t clock);
  // A byte written to channel 2 (port 42h), with the clocks of the current sample period.
  void countWritten(const PitChannel& channel, std::uint64_t clock, std::uint32_t samplePeriod);
  // What is heard of the sample period [start, end), which has just ended.
  float periodEnded(std::uint64_t start, std::uint64_t end, float follow);
  // A period that carried no sample has ended.
  void periodSkipped(std::uint64_t end);
  // One sample's time with no sample.
  float silence(float follow) { return source_.heard(false, 0, follow); }
  bool sampledSince(std::uint64_t clock) const { return source_.sampledSince(clock); }

 private:
  void integrateTo(std::uint64_t clock);

  SoundSource source_;
  bool connected_ = false;
  std::uint64_t lowFrom_ = 0, lowUntil_ = 0;  // output low in [lowFrom, lowUntil)
  std::uint64_t integratedTo_ = 0;
};

}  // namespace machine
