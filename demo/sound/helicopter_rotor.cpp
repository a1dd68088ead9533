#include <algorithm>
#include <cmath>

#include "engine_models.h"

namespace demo {
namespace {

// The main rotor's five blades at 192 turns a minute pass 16 times a second; the tail
// rotor's three at 1124 turns; the main gearbox whines at its gears' meshing.
constexpr double kBladePassHz = 192.0 / 60 * 5;
constexpr double kTailBladePassHz = 1124.0 / 60 * 3;
constexpr double kGearboxHz = 1870;
constexpr double kTurbineHz = 4200;
constexpr double kSpread[2] = {1.0, 1.0052};

class HelicopterRotor : public CockpitSound {
 public:
  double next(const FlightState& state) override {
    double turbines = 0, load = 0;
    for (int e = 0; e < 2; ++e) {
      const double n = power_[e].follow(state.power[e]);
      turbines += n * n * turbines_[e].next(kTurbineHz * n * kSpread[e]);
      load += n / 2;
    }
    const double speed = rotor_.follow(load > 0.2 ? 1.0 : 0.0);
    // Sinking slowly through its own downwash the rotor slaps: the blades meet the vortices
    // of the blades before.
    const double sinking = state.airspeed < 60 ? std::clamp(-state.verticalSpeed / 8, 0.0, 1.0) : 0.0;
    const double slap = slap_.follow(sinking);
    double kick = 0;
    blade_ += kBladePassHz * speed / kClipRate;
    if (blade_ >= 1) {
      blade_ -= 1;
      kick = 1;
    }
    burst_ = burst_ * 0.994 + kick;
    const double n = noise_.next();
    const double thump = thumpFilter_.process(kick * 60) * (0.5 + 0.5 * load);
    const double crack = crackFilter_.process(burst_ * n) * slap;
    // The wash of the rotor rises and falls with each blade.
    const double wash = washFilter_.process(n) * (0.6 + 0.4 * std::cos(2 * kPi * blade_)) * (0.3 + 0.7 * load);
    const double tail = tail_.next(kTailBladePassHz * speed) * speed;
    const double gearbox =
        speed * (gear_.next(kGearboxHz * speed) + 0.5 * gearOvertone_.next(1.48 * kGearboxHz * speed));
    return 2.5 * (0.06 * thump + 0.5 * crack + 0.3 * wash + 0.025 * tail + 0.03 * gearbox + 0.012 * turbines) +
           air_.next(state.airspeed);
  }

 private:
  std::array<Lag, 2> power_{Lag(1.0, 0), Lag(1.0, 0)};
  Lag rotor_{4.0, 1}, slap_{1.0, 0};
  std::array<Sine, 2> turbines_;
  double blade_ = 0, burst_ = 0;
  Noise noise_{0x8A};
  Biquad thumpFilter_ = Biquad::bandPass(55, 3), crackFilter_ = Biquad::bandPass(900, 0.8),
         washFilter_ = Biquad::lowPass(700);
  Wavetable tail_{fallingHarmonics<16>(1)};
  Sine gear_, gearOvertone_;
  Airflow air_{0x8B, 1};
};

}  // namespace

std::unique_ptr<CockpitSound> mi8Rotor() { return std::make_unique<HelicopterRotor>(); }

}  // namespace demo
