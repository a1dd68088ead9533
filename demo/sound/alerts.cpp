#include "alerts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <vector>

#include "synthesis.h"

namespace demo {
namespace {

// A struck metal body: a damped resonance for each of its partials, rung by each blow.
class Struck {
 public:
  Struck(std::span<const double> partialsHz, double decaySeconds) {
    const double r = std::exp(-1.0 / (decaySeconds * kClipRate));
    for (const double hz : partialsHz) modes_.push_back({2 * r * std::cos(2 * kPi * hz / kClipRate), r * r});
  }
  double next(double blow) {
    double out = 0;
    for (Mode& m : modes_) {
      const double y = m.feedback * m.y1 - m.damping * m.y2 + blow;
      m.y2 = m.y1;
      m.y1 = y;
      out += y;
    }
    return out;
  }

 private:
  struct Mode {
    double feedback, damping, y1 = 0, y2 = 0;
  };
  std::vector<Mode> modes_;
};

std::vector<float> fireBell(double seconds) {
  // The clapper strikes 18 times a second.
  constexpr std::array kPartials = {960.0, 1530.0, 2390.0, 3310.0};
  Struck bell(kPartials, 0.25);
  std::vector<float> out(samplesOf(seconds));
  const std::size_t strike = samplesOf(1.0 / 18);
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = static_cast<float>(bell.next(i % strike == 0 ? 1 : 0));
  return out;
}

// A tone in bursts of `on` seconds every `period`, each with edges of `edge` seconds.
template <typename Tone>
std::vector<float> bursts(double seconds, double period, double on, double edge, Tone tone) {
  std::vector<float> out(samplesOf(seconds));
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = std::fmod(static_cast<double>(i) / kClipRate, period);
    out[i] = static_cast<float>(std::clamp(std::min(t, on - t) / edge, 0.0, 1.0) * tone());
  }
  return out;
}

std::vector<float> warningHorn(double seconds) {
  // A square-ish tone of 420 Hz, 0.4 s on and 0.2 s off.
  constexpr std::array kOddHarmonics = {1.0, 0.0, 1.0 / 3, 0.0, 1.0 / 5, 0.0, 1.0 / 7, 0.0, 1.0 / 9, 0.0, 1.0 / 11};
  Wavetable horn(kOddHarmonics);
  return bursts(seconds, 0.6, 0.4, 0.01, [&] { return horn.next(420); });
}

std::vector<float> chime() {
  // High then low, each dying away.
  constexpr std::array kHigh = {1175.0, 2350.0}, kLow = {880.0, 1760.0};
  Struck high(kHigh, 0.35), low(kLow, 0.45);
  std::vector<float> out(samplesOf(1.6));
  const std::size_t second = samplesOf(0.5);
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = static_cast<float>(high.next(i == 0) + low.next(i == second));
  return out;
}

std::vector<float> altitudeAlert(double seconds) {
  // 800 Hz, 0.15 s on and 0.1 s off.
  Sine tone;
  return bursts(seconds, 0.25, 0.15, 0.005, [&] { return tone.next(800); });
}

}  // namespace

std::vector<float> alertSound(Alert alert, double seconds) {
  std::vector<float> out;
  switch (alert) {
    case Alert::FireBell:
      out = fireBell(seconds);
      break;
    case Alert::WarningHorn:
      out = warningHorn(seconds);
      break;
    case Alert::Chime:
      out = chime();
      break;
    case Alert::AltitudeAlert:
      out = altitudeAlert(seconds);
      break;
  }
  normalise(out, 1.0);
  return out;
}

}  // namespace demo
