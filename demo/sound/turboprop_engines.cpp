#include <algorithm>
#include <cmath>

#include "engine_models.h"

namespace demo {
namespace {

// Four blades at 1245 turns a minute: 83 Hz and its harmonics, the two propellers a little
// out of step, so that the drone swells and fades as they beat.
constexpr double kBladePassHz = 1245.0 / 60 * 4;
constexpr double kSpread[2] = {1.0, 1.0047};
constexpr double kTurbineHz = 3600;

// The second and third harmonics of the blades' passing ring strongest in the cabin.
std::array<double, 18> propellerHarmonics() {
  auto h = fallingHarmonics<18>(0.7);
  h[1] *= 1.4;
  h[2] *= 1.2;
  return h;
}

class TurbopropEngines : public CockpitSound {
 public:
  double next(const FlightState& state) override {
    double drone = 0, whine = 0, load = 0;
    for (int e = 0; e < 2; ++e) {
      const double power = torque_[e].follow(state.power[e]);
      // The governor holds the propeller's speed; only a stopped engine lets it run down.
      const double speed = rpm_[e].follow(state.power[e] > 0.05 ? 1.0 : 0.0);
      drone += (0.25 + 0.75 * power) * speed * propellers_[e].next(kBladePassHz * speed * kSpread[e]);
      whine += power * turbines_[e].next(kTurbineHz * (0.8 + 0.2 * power) * kSpread[e]);
      load += power;
    }
    const double roar = roarFilter_.process(noise_.next()) * 0.35 * load / 2;
    return 0.07 * drone + 0.02 * whine + roar + air_.next(state.airspeed);
  }

 private:
  std::array<Lag, 2> torque_{Lag(0.8, 0), Lag(0.8, 0)};
  std::array<Lag, 2> rpm_{Lag(3.0, 1), Lag(3.0, 1)};
  std::array<Wavetable, 2> propellers_{Wavetable(propellerHarmonics()), Wavetable(propellerHarmonics())};
  std::array<Sine, 2> turbines_;
  Noise noise_{0xA24A};
  Biquad roarFilter_ = Biquad::lowPass(500);
  Airflow air_{0xA24B, 1};
};

}  // namespace

std::unique_ptr<CockpitSound> an24Engines() { return std::make_unique<TurbopropEngines>(); }

}  // namespace demo
