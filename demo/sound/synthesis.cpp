/*
 * Makes and shapes sound one sample at a time at kClipRate. Noise, filters and oscillators keep
 * their state between calls, so each sound needs objects of its own, asked once for each sample.
 * The last two functions work in place on whole buffers instead.
 */
#include "synthesis.h"

#include <algorithm>
#include <cmath>

namespace demo {

std::size_t samplesOf(double seconds) {
  return static_cast<std::size_t>(std::lround(std::max(seconds, 0.0) * kClipRate));
}

// The shifts never turn a nonzero state into zero, and the constructor admits no zero seed, so the
// state runs from 1 to 4294967295 and the result stays strictly between -1 and 1.
double Noise::next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return static_cast<double>(state_) / 2147483648.0 - 1.0;
}

namespace {

struct Shape {
  double cosine, alpha;
};
Shape shapeOf(double hz, double q) {
  const double w = 2 * kPi * hz / kClipRate;
  return {std::cos(w), std::sin(w) / (2 * q)};
}

}  // namespace

Biquad Biquad::lowPass(double hz, double q) {
  const auto [c, alpha] = shapeOf(hz, q);
  // Dividing the coefficients by a0 here spares process() a division for each sample.
  const double a0 = 1 + alpha;
  Biquad f;
  f.b0_ = (1 - c) / 2 / a0;
  f.b1_ = (1 - c) / a0;
  f.b2_ = f.b0_;
  f.a1_ = -2 * c / a0;
  f.a2_ = (1 - alpha) / a0;
  return f;
}

Biquad Biquad::highPass(double hz, double q) {
  const auto [c, alpha] = shapeOf(hz, q);
  const double a0 = 1 + alpha;
  Biquad f;
  f.b0_ = (1 + c) / 2 / a0;
  f.b1_ = -(1 + c) / a0;
  f.b2_ = f.b0_;
  f.a1_ = -2 * c / a0;
  f.a2_ = (1 - alpha) / a0;
  return f;
}

Biquad Biquad::bandPass(double hz, double q) {
  const auto [c, alpha] = shapeOf(hz, q);
  const double a0 = 1 + alpha;
  Biquad f;
  f.b0_ = alpha / a0;
  f.b1_ = 0;
  f.b2_ = -alpha / a0;
  f.a1_ = -2 * c / a0;
  f.a2_ = (1 - alpha) / a0;
  return f;
}

double Biquad::process(double x) {
  const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
  x2_ = x1_;
  x1_ = x;
  y2_ = y1_;
  y1_ = y;
  return y;
}

Wavetable::Wavetable(std::span<const double> harmonics) : table_(1024) {
  for (std::size_t i = 0; i < table_.size(); ++i)
    for (std::size_t h = 0; h < harmonics.size(); ++h)
      table_[i] +=
          harmonics[h] * std::sin(2 * kPi * static_cast<double>((h + 1) * i) / static_cast<double>(table_.size()));
}

// The value is read before the phase moves, so a change of hz bends the pitch without a jump.
// Phase 0.7505 falls at 768.512: 0.512 of the way from entry 768 to 769. After entry 1023 comes
// entry 0 again.
double Wavetable::next(double hz) {
  const double at = phase_ * static_cast<double>(table_.size());
  const auto i = static_cast<std::size_t>(at);
  const double between = at - static_cast<double>(i);
  const double value = table_[i] + (table_[(i + 1) % table_.size()] - table_[i]) * between;
  phase_ += hz / kClipRate;
  phase_ -= std::floor(phase_);
  return value;
}

double Sine::next(double hz) {
  const double value = std::sin(2 * kPi * phase_);
  phase_ += hz / kClipRate;
  phase_ -= std::floor(phase_);
  return value;
}

void normalise(std::span<float> sound, double peak) {
  float highest = 0;
  for (const float s : sound) highest = std::max(highest, std::abs(s));
  // Silence stays as it is, since it has no peak to divide by.
  if (highest > 0)
    for (float& s : sound) s = static_cast<float>(s * peak / highest);
}

void mixInto(std::vector<float>& mix, std::span<const float> sound, std::size_t at, double gain) {
  for (std::size_t i = 0; i < sound.size() && at + i < mix.size(); ++i)
    mix[at + i] += static_cast<float>(sound[i] * gain);
}

}  // namespace demo
