/*
 * Adds up level times clocks held, so each level counts in a sample by how long it lasted.
 */
#include "platform/machine/converter.h"

namespace machine {

void Converter::written(std::uint8_t value, std::uint64_t clock) {
  // The old level is summed up to this clock before the new one replaces it.
  integrateTo(clock);
  level_ = value;
  source_.noteSample(clock);
}

void Converter::integrateTo(std::uint64_t clock) {
  if (clock <= integratedTo_) return;
  source_.area += std::uint64_t{level_} * (clock - integratedTo_);
  integratedTo_ = clock;
}

float Converter::periodEnded(std::uint64_t start, std::uint64_t end, float follow) {
  integrateTo(end);
  return source_.periodEnded(start, end, (end - start) * 255, follow);
}

void Converter::periodSkipped(std::uint64_t end) {
  integrateTo(end);
  source_.area = 0;
}

}  // namespace machine
