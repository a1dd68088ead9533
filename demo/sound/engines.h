#pragma once
// The steady sound of each type's cockpit: its engines (or rotor) at their recorded power,
// and the air at the recorded speed.

#include <array>
#include <memory>

namespace demo {

enum class Aircraft { Tu154, Yak42, An24, An2, Mi8 };

// What the sound follows, as the records give it, between records linearly.
struct FlightState {
  std::array<double, 3> power{};  // each engine's rotation speed, 1 at take-off power
  double airspeed = 0;            // km/h
  double verticalSpeed = 0;       // m/s
};

class CockpitSound {
 public:
  virtual ~CockpitSound() = default;
  // The next sample, about 0.2 RMS at cruise power.
  virtual double next(const FlightState& state) = 0;
};

std::unique_ptr<CockpitSound> cockpitSound(Aircraft aircraft);

}  // namespace demo
