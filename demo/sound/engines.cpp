/*
 * Mixes the sound of the air and picks the engine model for an aircraft.
 */
#include <algorithm>
#include <cmath>

#include "engine_models.h"

namespace demo {

double Airflow::next(double airspeed) {
  const double n = noise_.next();
  const double rush = 0.8 * low_.process(n) + 0.25 * band_.process(n);
  // The rush is full from 450 km/h up and silent at standstill, where the hum remains, as it is
  // not scaled by speed.
  const double speed = std::clamp(airspeed / 450.0, 0.0, 1.0);
  return 0.6 * loudness_ * speed * rush + 0.02 * hum_.next(400);
}

std::unique_ptr<CockpitSound> cockpitSound(Aircraft aircraft) {
  switch (aircraft) {
    case Aircraft::Tu154:
      return tu154Engines();
    case Aircraft::Yak42:
      return yak42Engines();
    case Aircraft::An24:
      return an24Engines();
    case Aircraft::An2:
      return an2Engine();
    case Aircraft::Mi8:
      return mi8Rotor();
  }
  return nullptr;
}

}  // namespace demo
