#include "soundtracks.h"

namespace demo {

const Soundtrack* soundtrackOf(std::string_view incident) {
  static const std::vector<Soundtrack> soundtracks = {
      {"154_01",
       Aircraft::Tu154,
       {{".ОТКАЗ ДВИГАТЕЛЯ N1. ПОЖАР", Alert::FireBell, 6}, {".ВЫСОТА ПРИНЯТИЯ РЕШЕНИЯ", Alert::AltitudeAlert, 1.5}}},
      {"a24_01", Aircraft::An24, {{".ОБЛЕДЕНЕНИЕ", Alert::Chime, 0}}},
      // The An-2 has no aural alerts: its engine tells the story.
      {"an2_01", Aircraft::An2, {}},
      // The radio altimeter's dangerous height, passed while the helicopter sinks.
      {"mi8_01", Aircraft::Mi8, {{".ВИХРЕВОЕ КОЛЬЦО", Alert::AltitudeAlert, 3}}},
      {"y42_01", Aircraft::Yak42, {{".ПОПАДАНИЕ ПТИЦ В ДВИГАТЕЛЬ 2", Alert::WarningHorn, 3}}},
  };
  for (const Soundtrack& s : soundtracks)
    if (incident == s.incident) return &s;
  return nullptr;
}

}  // namespace demo
