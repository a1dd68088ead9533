#include "sounds.h"

#include <algorithm>
#include <cmath>

#include "common/bytes.h"
#include "formats/clip.h"

namespace demo {
namespace {

constexpr double kPi = 3.14159265358979;

// A sound of `seconds`, faded in and out, brought to a peak of 0.8 so that every clip is as
// loud as the others and stays clear of the converter's ends after resampling.
std::vector<float> shaped(double seconds, auto sample) {
  std::vector<double> raw(static_cast<std::size_t>(seconds * kSoundRate));
  double peak = 0;
  for (std::size_t i = 0; i < raw.size(); ++i) {
    const double t = static_cast<double>(i) / kSoundRate;
    raw[i] = sample(t) * std::min({1.0, t / 0.05, (seconds - t) / 0.1});
    peak = std::max(peak, std::abs(raw[i]));
  }
  std::vector<float> out(raw.size());
  for (std::size_t i = 0; i < raw.size(); ++i) out[i] = static_cast<float>(peak > 0 ? raw[i] * 0.8 / peak : 0);
  return out;
}

}  // namespace

std::vector<float> engineSound() {
  // A turbine running up: the roar of the jet (noise through a low pass) swelling, and the
  // compressor's whine with its second harmonic rising from 600 to 1500 Hz.
  double phase = 0, roar = 0;
  unsigned noise = 12345;
  return shaped(2.6, [&](double t) {
    const double run = std::min(t / 2.0, 1.0);
    phase += 2 * kPi * (600 + 900 * run) / kSoundRate;
    noise = noise * 1103515245 + 12345;
    const double white = ((noise >> 16) & 0x7FFF) / 16384.0 - 1.0;
    roar += (white - roar) * 0.12;  // about 450 Hz
    return (0.25 + 0.2 * run) * (std::sin(phase) + 0.35 * std::sin(2 * phase)) + (0.6 + 0.6 * run) * roar;
  });
}

std::vector<float> hornSound() {
  // Two tones alternating four times a second, square-ish like a cockpit horn.
  return shaped(1.5, [](double t) {
    const double f = std::fmod(t * 4, 1.0) < 0.5 ? 660 : 880;
    return 0.6 * std::tanh(3 * std::sin(2 * kPi * f * t));
  });
}

std::vector<float> chimeSound() {
  // A struck bell: two partials dying away.
  return shaped(1.0, [](double t) {
    return std::exp(-4 * t) * (0.6 * std::sin(2 * kPi * 1320 * t) + 0.3 * std::sin(2 * kPi * 1980 * t));
  });
}

std::vector<std::uint8_t> wavFile(const std::vector<float>& samples) {
  tevkit::ByteWriter pcm;
  for (const float s : samples) pcm.word(static_cast<int>(std::lround(s * 32767)));
  return tevkit::clip::monoWav(pcm.data, kSoundRate, 16);
}

std::vector<std::uint8_t> rawSamples(const std::vector<float>& samples) {
  std::vector<std::uint8_t> out;
  for (const float s : samples) out.push_back(static_cast<std::uint8_t>(std::lround(s * 127 + 128)));
  return out;
}

}  // namespace demo
