#include "platform/machine/converter.h"

namespace machine {

void Converter::written(std::uint8_t value, std::uint64_t clock) {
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
  const float level = static_cast<float>(source_.area) / static_cast<float>((end - start) * 255);
  source_.area = 0;
  return source_.heard(source_.sampledIn(start, end), level, follow);
}

void Converter::periodSkipped(std::uint64_t end) {
  integrateTo(end);
  source_.area = 0;
}

}  // namespace machine
