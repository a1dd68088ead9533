#pragma once
// What the machine's sound devices have in common: over each sample period (one timer
// tick of the sound driver) a device has an average level, and a period in which the
// device was given a sample is heard at that level. Between samples the last level holds;
// the constant part fades, so a device at rest is silent whatever level it rests at.

#include <cstdint>

namespace machine {

struct SoundSource {
  std::uint64_t area = 0;  // level times clocks since the period began
  std::uint64_t lastSampleClock = 0;
  std::uint64_t sampleBefore = 0;  // the latest sample clock before lastSampleClock
  bool sampled = false;
  bool hasSampleBefore = false;
  bool sounding = false;  // the previous period carried a sample
  float held = 0;         // level of the last period with a sample
  float baseline = 0;     // the slowly following constant part, which is not heard

  void noteSample(std::uint64_t clock);
  // Whether a sample came in the period [start, end).
  bool sampledIn(std::uint64_t start, std::uint64_t end) const;
  // Whether a sample came at the clock or later.
  bool sampledSince(std::uint64_t clock) const { return sampled && lastSampleClock >= clock; }
  // What is heard of a period, given its level; `follow` is the baseline's coefficient.
  float heard(bool sampledNow, float level, float follow);
  // The period [start, end) has ended with its area taken: what is heard of it, at the
  // level of the area against `fullArea`, that of the highest level all through.
  float periodEnded(std::uint64_t start, std::uint64_t end, std::uint64_t fullArea, float follow);
};

}  // namespace machine
