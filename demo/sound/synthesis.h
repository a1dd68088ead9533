#pragma once
// The few pieces the demo's sounds are made of, at the rate the clips play: noise, filters
// and oscillators whose frequency may change from sample to sample.

#include <array>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

namespace demo {

// Rate word 0: one sample every 100 timer clocks, the fastest the sound driver plays.
inline constexpr double kClipRate = 1193182.0 / 100;
inline constexpr double kPi = 3.14159265358979323846;

// Samples of `seconds` at kClipRate.
std::size_t samplesOf(double seconds);

// White noise, -1 to 1, the same sequence for the same seed.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1) {}
  double next();

 private:
  std::uint32_t state_;
};

// A second-order filter of the usual cookbook shapes.
class Biquad {
 public:
  static Biquad lowPass(double hz, double q = 0.7071);
  static Biquad highPass(double hz, double q = 0.7071);
  static Biquad bandPass(double hz, double q);  // 0 dB at the centre
  double process(double x);

 private:
  double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// A value that follows its target with a time constant, as a spinning engine or a swelling
// tone does.
class Lag {
 public:
  Lag(double seconds, double start) : coefficient_(1.0 / (1.0 + seconds * kClipRate)), value_(start) {}
  double follow(double target) { return value_ += (target - value_) * coefficient_; }

 private:
  double coefficient_;
  double value_;
};

// One period of a waveform given by the amplitudes of its harmonics, read at any frequency.
// The highest harmonic times the highest frequency played stays below half of kClipRate.
class Wavetable {
 public:
  explicit Wavetable(std::span<const double> harmonics);
  // The next sample at `hz`.
  double next(double hz);

 private:
  std::vector<double> table_;
  double phase_ = 0;
};

// Harmonics falling as 1 / n^exponent: a sawtooth's at 1, softer above, harder below.
template <std::size_t Count>
std::array<double, Count> fallingHarmonics(double exponent) {
  std::array<double, Count> h{};
  for (std::size_t i = 0; i < Count; ++i) h[i] = 1.0 / std::pow(static_cast<double>(i + 1), exponent);
  return h;
}

// A sine whose frequency may change from sample to sample.
class Sine {
 public:
  double next(double hz);

 private:
  double phase_ = 0;
};

// Brings the peaks of `sound` to `peak`.
void normalise(std::span<float> sound, double peak);
// Adds `sound`, times `gain`, into `mix` from sample `at`; what lies past the end is left out.
void mixInto(std::vector<float>& mix, std::span<const float> sound, std::size_t at, double gain);

}  // namespace demo
