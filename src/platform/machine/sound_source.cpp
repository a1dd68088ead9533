#include "platform/machine/sound_source.h"

namespace machine {

void SoundSource::noteSample(std::uint64_t clock) {
  if (sampled && clock == lastSampleClock) return;
  hasSampleBefore = sampled;
  sampleBefore = lastSampleClock;
  lastSampleClock = clock;
  sampled = true;
}

bool SoundSource::sampledIn(std::uint64_t start, std::uint64_t end) const {
  if (!sampled) return false;
  if (lastSampleClock < end) return lastSampleClock >= start;
  // The latest sample was written at `end` itself, by the tick that ends the period.
  return hasSampleBefore && sampleBefore >= start && sampleBefore < end;
}

float SoundSource::heard(bool sampledNow, float level, float follow) {
  if (sampledNow) {
    // A source that starts again starts where it left off: no step, no click.
    if (!sounding) baseline += level - held;
    held = level;
  }
  sounding = sampledNow;
  // Between samples the level holds and fades out with the constant part.
  baseline += follow * (held - baseline);
  return held - baseline;
}

float SoundSource::periodEnded(std::uint64_t start, std::uint64_t end, std::uint64_t fullArea, float follow) {
  const float level = static_cast<float>(area) / static_cast<float>(fullArea);
  area = 0;
  return heard(sampledIn(start, end), level, follow);
}

}  // namespace machine
