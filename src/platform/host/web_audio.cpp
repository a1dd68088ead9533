/*
 * Resamples the machine's sound to the page's output rate, holds it, and hands it over when a
 * piece is full or the caller flushes. The first sound asks the page for its rate; without a
 * usable one, sound stays off from then on.
 */
#include "platform/host/web_audio.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/host/web_page.h"

namespace host {
namespace {

// Quieter than this is silence (-80 dB): silence is handed over only behind a sound, so
// that its end is heard.
constexpr float kAudible = 1e-4f;

}  // namespace

void WebAudio::queue(std::span<const float> samples, double sampleRate) {
  if (samples.empty() || sampleRate <= 0 || unavailable_) return;
  if (!resampler_) {
    const int rate = tev_web_audio_rate();
    if (rate <= 0) {
      unavailable_ = true;
      std::fputs("sound is off: the page has no sound output\n", stderr);
      return;
    }
    resampler_ = std::make_unique<Resampler>(rate);
  }
  const std::span<const float> converted = resampler_->convert(samples, sampleRate);
  const bool audible =
      std::any_of(converted.begin(), converted.end(), [](float sample) { return std::fabs(sample) >= kAudible; });
  // Silence is dropped only when no audible sound is held and the page has played out all it was
  // given.
  if (!audible && !audibleHeld_ && tev_web_audio_ahead_ms() <= 0) return;
  audibleHeld_ = audibleHeld_ || audible;
  held_.insert(held_.end(), converted.begin(), converted.end());
  // At an output rate of 48000, a piece is full at 960 samples.
  if (held_.size() * 1000 >= static_cast<std::size_t>(resampler_->outputRate()) * kPieceMs) flush();
}

void WebAudio::flush() {
  if (held_.empty()) return;
  tev_web_play(held_.data(), static_cast<int>(held_.size()));
  held_.clear();
  audibleHeld_ = false;
}

std::int64_t WebAudio::nsUntilHungry() const {
  if (!resampler_) return -1;
  const double ahead = tev_web_audio_ahead_ms();
  if (ahead <= 0 && held_.empty()) return -1;
  // Due one piece before the page runs dry: 50 ms ahead gives 30 ms, 15 ms ahead gives 0.
  return std::max<std::int64_t>(static_cast<std::int64_t>((ahead - kPieceMs) * 1e6), 0);
}

}  // namespace host
