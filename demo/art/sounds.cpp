#include "sounds.h"

#include <algorithm>
#include <cmath>

#include "common/bytes.h"
#include "formats/clip.h"

namespace demo {
namespace {

constexpr double kPi = 3.14159265358979;

std::vector<float> shaped(double seconds, auto sample) {
  std::vector<float> out(static_cast<std::size_t>(seconds * kSoundRate));
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kSoundRate;
    const double fade = std::min({1.0, t / 0.05, (seconds - t) / 0.1});
    out[i] = static_cast<float>(std::clamp(sample(t) * fade, -1.0, 1.0));
  }
  return out;
}

}  // namespace

std::vector<float> engineSound() {
  // Turbine whine rising with the run-up, over a low rumble.
  double phase = 0, rumble = 0;
  unsigned noise = 12345;
  return shaped(2.6, [&](double t) {
    phase += 2 * kPi * (900 + 500 * std::min(t / 2.0, 1.0)) / kSoundRate;
    rumble += 2 * kPi * 70 / kSoundRate;
    noise = noise * 1103515245 + 12345;
    const double hiss = ((noise >> 16) & 0x7FFF) / 16384.0 - 1.0;
    return 0.25 * std::sin(phase) + 0.35 * std::sin(rumble) * (0.6 + 0.4 * std::sin(rumble / 7)) + 0.15 * hiss;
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
