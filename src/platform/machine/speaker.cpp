#include "platform/machine/speaker.h"

#include <algorithm>

namespace machine {

void Speaker::controlWritten(std::uint8_t value, std::uint64_t clock) {
  integrateTo(clock);
  connected_ = (value & 0x03) == 0x03;
}

void Speaker::countWritten(const PitChannel& channel, std::uint64_t clock, std::uint32_t samplePeriod) {
  if (channel.expectHighByte || channel.mode != 0) return;  // no one-shot count loaded
  integrateTo(clock);
  lowFrom_ = clock;
  lowUntil_ = clock + channel.period();
  // A count as long as the sample period holds the output low through the tick: no
  // sample, as when the driver primes channel 2 at install.
  if (connected_ && channel.period() < samplePeriod) source_.noteSample(clock);
}

void Speaker::integrateTo(std::uint64_t clock) {
  if (clock <= integratedTo_) return;
  if (connected_) {
    const std::uint64_t from = std::max(integratedTo_, lowFrom_);
    const std::uint64_t to = std::min(clock, lowUntil_);
    if (to > from) source_.area += to - from;
  }
  integratedTo_ = clock;
}

float Speaker::periodEnded(std::uint64_t start, std::uint64_t end, float follow) {
  integrateTo(end);
  return source_.periodEnded(start, end, end - start, follow);
}

void Speaker::periodSkipped(std::uint64_t end) {
  integrateTo(end);
  source_.area = 0;
}

}  // namespace machine
