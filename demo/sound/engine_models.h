#pragma once
// The models behind cockpitSound, one family a file, and the air noise they all carry.

#include <memory>

#include "engines.h"
#include "synthesis.h"

namespace demo {

// The rush of the air over the fuselage, growing with the airspeed, and the faint hum of the
// instruments' power converter, which runs whatever the engines do.
class Airflow {
 public:
  // `loudness` 1 for a smooth fuselage.
  Airflow(std::uint32_t seed, double loudness) : noise_(seed), loudness_(loudness) {}
  double next(double airspeed);

 private:
  Noise noise_;
  double loudness_;
  Biquad low_ = Biquad::lowPass(320), band_ = Biquad::bandPass(1100, 0.6);
  Wavetable hum_{std::array{1.0, 0.0, 0.4, 0.0, 0.2}};
};

// Three turbofans in the tail: the Tu-154B's low-bypass NK-8-2U hiss and whine high, the
// Yak-42's high-bypass D-36 hum lower, with the buzz of their fans at high power.
std::unique_ptr<CockpitSound> tu154Engines();
std::unique_ptr<CockpitSound> yak42Engines();
// The An-24's two turboprops: the drone of four-bladed propellers at constant speed.
std::unique_ptr<CockpitSound> an24Engines();
// The An-2's nine-cylinder radial: its firing pulses and its propeller.
std::unique_ptr<CockpitSound> an2Engine();
// The Mi-8's main rotor (five blades), tail rotor, gearbox and two turboshafts.
std::unique_ptr<CockpitSound> mi8Rotor();

}  // namespace demo
