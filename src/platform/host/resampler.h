#pragma once
// The machine's sound at the rate of the driver's ticks, turned into the rate the host
// plays or writes by libsamplerate's band-limited sinc converter, so that images and spurs
// of the conversion stay far below the sound.

#include <span>
#include <vector>

typedef struct SRC_STATE_tag SRC_STATE;

namespace host {

class Resampler {
 public:
  explicit Resampler(int outputRate);
  ~Resampler();
  Resampler(const Resampler&) = delete;
  Resampler& operator=(const Resampler&) = delete;

  int outputRate() const { return outputRate_; }
  // The samples given at `inputRate`, converted; a new input rate first ends the sound at
  // the old one. The result holds until the next call.
  std::span<const float> convert(std::span<const float> samples, double inputRate);
  // The end of the sound: what the converter still holds.
  std::span<const float> finish();

 private:
  void process(std::span<const float> samples, bool endOfInput);
  // Gives what the converter holds and starts it afresh.
  void endInput();

  int outputRate_;
  SRC_STATE* state_ = nullptr;
  double inputRate_ = 0;        // 0 while nothing is held
  std::size_t quietInput_ = 0;  // silent samples given to the converter since the last sound
  bool resting_ = false;        // silence goes round the converter
  double restPhase_ = 0;        // the part of an output sample that silence has not yet given
  std::vector<float> output_;
};

}  // namespace host
