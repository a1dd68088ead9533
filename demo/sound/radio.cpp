/*
 * Lays hiss under and after a voice, then sends both through the same filters and overdrive, so
 * that noise and speech share one channel's colour.
 */
#include "radio.h"

#include <cmath>

#include "synthesis.h"

namespace demo {

std::vector<float> overRadio(std::span<const float> voice) {
  constexpr double kDrive = 3;
  const std::size_t tail = samplesOf(0.22), click = samplesOf(0.004), fade = samplesOf(0.006);
  std::vector<float> out(voice.size() + tail);
  Biquad filters[4] = {Biquad::highPass(350), Biquad::highPass(350), Biquad::lowPass(2700), Biquad::lowPass(2700)};
  Noise noise(0x5A);
  for (std::size_t i = 0; i < out.size(); ++i) {
    double hiss = 0.04;
    if (i < click) hiss = 0.5;
    // The rush holds at 0.45 until about the last 72 samples, then falls in a straight line almost
    // to zero.
    if (i >= voice.size()) hiss = 0.45 * std::min(1.0, static_cast<double>(out.size() - i) / static_cast<double>(fade));
    double x = (i < voice.size() ? voice[i] : 0.0) + hiss * noise.next();
    for (Biquad& f : filters) x = f.process(x);
    out[i] = static_cast<float>(std::tanh(kDrive * x));
  }
  normalise(out, 1.0);
  return out;
}

}  // namespace demo
