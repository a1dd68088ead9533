#include <algorithm>
#include <cmath>

#include "engine_models.h"

namespace demo {
namespace {

// Take-off power: 2200 turns a minute; nine cylinders fire every two turns, and the
// four-bladed propeller turns at 0.637 of the crankshaft.
constexpr double kTakeOffRpm = 2200;
constexpr double kFiringsPerTurn = 4.5;
constexpr double kPropellerRatio = 0.637;
// No two cylinders fire alike: the pattern repeats every two turns, the radial's lope.
constexpr double kCylinderLevels[9] = {1.0, 0.86, 1.12, 0.94, 1.05, 0.82, 1.1, 0.9, 0.97};

class RadialEngine : public CockpitSound {
 public:
  double next(const FlightState& state) override {
    const double target = state.power[0];
    const double rpm = kTakeOffRpm * shaft_.follow(target);
    // An engine whose speed swings from record to record is missing its firings.
    const double swing = std::abs(target - steady_.follow(target));
    const double misfires = std::clamp(6 * swing, 0.0, 0.6);
    double kick = 0;
    firing_ += rpm / 60 * kFiringsPerTurn / kClipRate;
    if (firing_ >= 1) {
      firing_ -= 1;
      cylinder_ = (cylinder_ + 1) % 9;
      if (chance_.next() * 0.5 + 0.5 >= misfires) kick = kCylinderLevels[cylinder_] * (0.9 + 0.1 * chance_.next());
    }
    burst_ = burst_ * 0.992 + kick;
    const double pulse = thump_.process(kick * 40) + 0.35 * crackle_.process(burst_ * noise_.next());
    const double load = std::clamp(rpm / kTakeOffRpm, 0.0, 1.1);
    const double propeller = load * load * blades_.next(rpm / 60 * kPropellerRatio * 4);
    return 0.2 * load * pulse + 0.15 * propeller + air_.next(state.airspeed);
  }

 private:
  Lag shaft_{0.4, 0}, steady_{1.5, 0};
  double firing_ = 0, burst_ = 0;
  int cylinder_ = 0;
  Noise noise_{0xA2A}, chance_{0xA2B};
  Biquad thump_ = Biquad::bandPass(120, 2.5), crackle_ = Biquad::lowPass(1400);
  Wavetable blades_{fallingHarmonics<14>(1)};
  // The biplane's struts and bracing wires sing in the air.
  Airflow air_{0xA2C, 2.2};
};

}  // namespace

std::unique_ptr<CockpitSound> an2Engine() { return std::make_unique<RadialEngine>(); }

}  // namespace demo
