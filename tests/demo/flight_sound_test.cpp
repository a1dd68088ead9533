// What the demo's sound generator refuses, so that the records always carry their sound
// whole: lines spoken over each other, records too far apart for a clip, an alert without
// its alarm; and how the lines are said.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flight_sound.h"
#include "platform/text/cp866.h"

namespace {

using tevkit::incident::Incident;
using tevkit::incident::Record;

// A data frame at a clock-2 second, with the crew's message of window 1 and an alarm of
// window 3 where given.
struct Frame {
  int seconds;
  const char* crew = "";
  const char* alarm = "";
};

Incident framesAt(const std::vector<Frame>& frames) {
  Incident incident;
  for (const Frame& f : frames) {
    Record r;
    r.w[0] = 1;
    tevkit::incident::setClock(r.w, 1, {0, f.seconds / 60, f.seconds % 60});
    r.str[0] = text::toCp866(f.crew);
    r.str[2] = text::toCp866(f.alarm);
    incident.records.push_back(r);
  }
  return incident;
}

struct Refusal {
  const char* name;
  std::vector<Frame> frames;
  std::vector<demo::AlertCue> alerts;
  const char* said;  // a part of the error
};

TEST(FlightSound, RefusesRecordsThatCannotCarryTheirSound) {
  demo::Voices voices;
  std::string error;
  ASSERT_TRUE(voices.open(error)) << error;
  const Refusal refusals[] = {
      {"lines over each other",
       {{1, "Пожарный кран первого закрыт, первая очередь пошла."}, {2, "Понял."}, {3}},
       {},
       "record 1 at 00:00:02.0: \"Понял.\" would be spoken over \"Пожарный кран"},
      {"records too far apart", {{1}, {2}, {4}}, {}, "records 1 and 2 are 2"},
      {"clock 2 running back", {{5}, {4}}, {}, "records 0 and 1 are -1"},
      {"an alert without its alarm", {{1}, {2}}, {{".ПОЖАР", demo::Alert::FireBell, 2}}, "no record shows"},
  };
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.name);
    const demo::Soundtrack soundtrack{"x", demo::Aircraft::Tu154, r.alerts};
    std::vector<demo::RecordClip> clips;
    error.clear();
    EXPECT_FALSE(demo::makeFlightSound(framesAt(r.frames), soundtrack, voices, clips, error));
    EXPECT_NE(error.find(r.said), std::string::npos) << error;
  }
  // The same records apart: a clip for each, together as long as the flight and one more second.
  const demo::Soundtrack plain{"x", demo::Aircraft::Tu154, {{".ПОЖАР", demo::Alert::FireBell, 2}}};
  std::vector<demo::RecordClip> clips;
  ASSERT_TRUE(demo::makeFlightSound(framesAt({{1, "Пожар!"}, {2, "", ".ПОЖАР"}, {3}, {4, "Понял."}}), plain, voices,
                                    clips, error))
      << error;
  ASSERT_EQ(clips.size(), 4u);
  std::size_t samples = 0;
  for (const auto& clip : clips) samples += clip.samples.size();
  EXPECT_EQ(samples, demo::samplesOf(4));
}

TEST(FlightSound, SaysCallSignsDigitByDigitAndUnitsInWords) {
  const std::pair<const char*, const char*> lines[] = {
      {"85412, понял, посадка 09.", "8 5 4 1 2, понял, посадка 0 9."},
      {"ветер 090, 4 м/с.", "ветер 0 90, 4 метра в секунду."},
      {"ветер 11 м/с", "ветер 11 метров в секунду"},
      {"посадка 12.40, высота 600.", "посадка 12 40, высота 600."},
  };
  for (const auto& [shown, said] : lines) EXPECT_EQ(demo::spokenForm(shown), said);
  EXPECT_EQ(demo::speakerOf("85412, понял."), demo::Speaker::Controller);
  EXPECT_EQ(demo::speakerOf("Заречье-Старт, 85412, отказ первого."), demo::Speaker::Crew);
}

}  // namespace
