#pragma once
// The converter on the printer port: it sounds the byte last written to 378h, 0 lowest
// and 255 highest. Over a sample period it sounds at the average of its levels.

#include <cstdint>

#include "platform/machine/sound_source.h"

namespace machine {

class Converter {
 public:
  // Port 378h.
  void written(std::uint8_t value, std::uint64_t clock);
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
  std::uint8_t level_ = 0;
  std::uint64_t integratedTo_ = 0;
};

}  // namespace machine
