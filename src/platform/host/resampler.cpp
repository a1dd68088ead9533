#include "platform/host/resampler.h"

#include <samplerate.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace host {
namespace {

// Its images and spurs lie more than 90 dB below the sound, its pass band keeps four
// fifths of a clip's band (4.7 kHz of an 11 932 Hz clip), and a clip costs about half a
// percent of a core; the better converters cost two to seven times as much and hold the
// sound back longer.
constexpr int kConverter = SRC_SINC_FASTEST;

// Below half a step of 16-bit sound a sample is silence. Once the converter has been given
// this much of it, its filter holds nothing else, and silence is given as zeros without it:
// the driver ticks on through every wait for a key.
constexpr float kQuietLevel = 1.0f / 65536;
constexpr std::size_t kRestAfter = 256;

}  // namespace

Resampler::Resampler(int outputRate) : outputRate_(outputRate) {
  int error = 0;
  state_ = src_new(kConverter, 1, &error);
  if (!state_) {
    std::fprintf(stderr, "cannot start the resampler: %s\n", src_strerror(error));
    std::abort();
  }
}

Resampler::~Resampler() { src_delete(state_); }

void Resampler::process(std::span<const float> samples, bool endOfInput) {
  SRC_DATA data{};
  data.src_ratio = outputRate_ / inputRate_;
  data.end_of_input = endOfInput ? 1 : 0;
  // The converter gives nothing for input it has no address of, the end of the sound too.
  static constexpr float kNoInput = 0;
  data.data_in = samples.empty() ? &kNoInput : samples.data();
  data.input_frames = static_cast<long>(samples.size());
  for (;;) {
    const std::size_t at = output_.size();
    const auto room = static_cast<long>(static_cast<double>(data.input_frames) * data.src_ratio) + 256;
    output_.resize(at + static_cast<std::size_t>(room));
    data.data_out = output_.data() + at;
    data.output_frames = room;
    if (src_process(state_, &data) != 0) data.output_frames_gen = data.input_frames_used = 0;
    output_.resize(at + static_cast<std::size_t>(data.output_frames_gen));
    data.data_in += data.input_frames_used;
    data.input_frames -= data.input_frames_used;
    if (data.output_frames_gen == 0 && (data.input_frames == 0 || data.input_frames_used == 0)) return;
    if (data.input_frames == 0 && !endOfInput) return;
  }
}

void Resampler::endInput() {
  if (inputRate_ != 0 && !resting_) process({}, true);
  src_reset(state_);
  quietInput_ = 0;
  resting_ = false;
}

std::span<const float> Resampler::convert(std::span<const float> samples, double inputRate) {
  output_.clear();
  if (inputRate != inputRate_) {
    endInput();
    src_set_ratio(state_, outputRate_ / inputRate);
    inputRate_ = inputRate;
  }
  const bool quiet = std::all_of(samples.begin(), samples.end(), [](float s) { return std::abs(s) < kQuietLevel; });
  if (quiet && (resting_ || quietInput_ >= kRestAfter)) {
    if (!resting_) {
      endInput();
      resting_ = true;
      restPhase_ = 0;
    }
    restPhase_ += static_cast<double>(samples.size()) * outputRate_ / inputRate_;
    const double whole = std::floor(restPhase_);
    restPhase_ -= whole;
    output_.resize(output_.size() + static_cast<std::size_t>(whole), 0.0f);
    return output_;
  }
  resting_ = false;
  quietInput_ = quiet ? quietInput_ + samples.size() : 0;
  process(samples, false);
  return output_;
}

std::span<const float> Resampler::finish() {
  output_.clear();
  endInput();
  inputRate_ = 0;
  return output_;
}

}  // namespace host
