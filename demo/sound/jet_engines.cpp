#include <algorithm>
#include <cmath>

#include "engine_models.h"

namespace demo {
namespace {

// What sets one type's turbofans apart.
struct JetVoice {
  double whineHz;     // the compressor's tone at take-off power
  double whineLevel;  // at take-off power
  double roarHz;      // the centre of the jets' roar
  double roarQ;
  double roarLevel;
  double hissLevel;  // the rush above 2.5 kHz
  double fanHz;      // the fan's rotation at take-off power, whose buzz comes above 85 %
  double buzzLevel;
};

// The three engines run a little apart, so that their tones beat.
constexpr double kSpread[3] = {1.0, 1.0061, 0.9953};

class JetEngines : public CockpitSound {
 public:
  explicit JetEngines(const JetVoice& voice)
      : voice_(voice), roarFilter_(Biquad::bandPass(voice.roarHz, voice.roarQ)), buzz_(buzzHarmonics()) {}

  double next(const FlightState& state) override {
    double whine = 0, load = 0, fan = 0;
    for (int e = 0; e < 3; ++e) {
      const double n = spool_[e].follow(state.power[e]);
      whine += std::sqrt(n) * whines_[e].next(voice_.whineHz * n * kSpread[e]);
      whine += 0.35 * std::sqrt(n) * overtones_[e].next(0.5 * voice_.whineHz * n * kSpread[e]);
      load += std::pow(n, 2.5);
      fan = std::max(fan, n);
    }
    const double noise = noise_.next();
    const double roar = roarFilter_.process(noise) * voice_.roarLevel * load / 3;
    const double hiss = hissFilter_.process(noise) * voice_.hissLevel * load / 3;
    const double buzz = voice_.buzzLevel * std::clamp((fan - 0.85) / 0.15, 0.0, 1.0) * buzz_.next(voice_.fanHz * fan);
    return voice_.whineLevel * whine / 3 + roar + hiss + buzz + air_.next(state.airspeed);
  }

 private:
  // A fan whose blade tips pass the speed of sound: a comb of the shaft's harmonics.
  static std::array<double, 24> buzzHarmonics() {
    std::array<double, 24> h{};
    for (std::size_t i = 3; i < h.size(); ++i) h[i] = 1.0 / std::sqrt(static_cast<double>(i));
    return h;
  }

  JetVoice voice_;
  std::array<Lag, 3> spool_{Lag(1.5, 0), Lag(1.5, 0), Lag(1.5, 0)};
  std::array<Sine, 3> whines_, overtones_;
  Noise noise_{0x154A};
  Biquad roarFilter_;
  Biquad hissFilter_ = Biquad::highPass(2500);
  Wavetable buzz_;
  Airflow air_{0x154B, 1};
};

}  // namespace

std::unique_ptr<CockpitSound> tu154Engines() {
  return std::make_unique<JetEngines>(JetVoice{.whineHz = 2750,
                                               .whineLevel = 0.10,
                                               .roarHz = 900,
                                               .roarQ = 0.5,
                                               .roarLevel = 0.55,
                                               .hissLevel = 0.45,
                                               .fanHz = 90,
                                               .buzzLevel = 0});
}

std::unique_ptr<CockpitSound> yak42Engines() {
  return std::make_unique<JetEngines>(JetVoice{.whineHz = 1150,
                                               .whineLevel = 0.16,
                                               .roarHz = 260,
                                               .roarQ = 0.8,
                                               .roarLevel = 0.75,
                                               .hissLevel = 0.08,
                                               .fanHz = 84,
                                               .buzzLevel = 0.05});
}

}  // namespace demo
