// A flight recorder's CSV as an incident: units converted, tracks projected, clocks and
// events taken over, and every gap or value the programs cannot show told at its CSV line.
#include <gtest/gtest.h>

#include <ostream>

#include <string>

#include "import/recorder_import.h"
#include "platform/text/cp866.h"

namespace {

using namespace tevkit;

constexpr const char* kMapping = R"(import
name "a12_01"
step 1
time 1 hms
altitude 2 ft
airspeed 3 kt
vspeed 4 ft/min
latitude 5
longitude 6
event 7
map north=55.1 south=55.0 west=37.0 east=37.3
profile distance=0..10 altitude=0..700
)";

constexpr const char* kHeader = "time,alt,ias,vs,lat,lon,event\n";
constexpr const char* kRows =
    "10:00:00,1000,100,-500,55.05,37.15,\n"
    "10:00:01,984,100,-500,55.05,37.151,Шасси\n"
    "10:00:02,968,100,-500,55.05,37.152,\n";

bool import(const std::string& csv, const std::string& mapping, incident::Incident& model, Problems& problems) {
  return recorder::importRecording("r.csv", csv, "m.mapping", mapping, model, problems);
}

TEST(RecorderImport, ConvertsUnitsProjectsTheTracksAndKeepsClocksAndEvents) {
  incident::Incident model;
  Problems problems;
  ASSERT_TRUE(import(std::string(kHeader) + kRows, kMapping, model, problems))
      << (problems.empty() ? "" : problems.list()[0].text());
  ASSERT_EQ(model.records.size(), 3u);
  const auto& first = model.records[0];
  EXPECT_EQ(first.kind(), 1);
  EXPECT_EQ(first.w[7], 305);  // 1000 ft
  EXPECT_EQ(first.w[6], 185);  // 100 kt
  EXPECT_EQ(first.w[5], -3);   // -500 ft/min, -2.54 m/s
  EXPECT_EQ(first.w[1], 193);  // the middle of pane 1, 387 x 195
  EXPECT_EQ(first.w[2], 97);
  EXPECT_EQ(first.w[3], 1);    // distance 0 at the profile's left edge
  EXPECT_EQ(first.w[4], 53);   // 305 m of 700: 395 / 700 of pane 2's 92 rows down from its top
  EXPECT_EQ(first.w[19], 10);  // 10:00:00
  EXPECT_EQ(first.w[20], 0);   // 00:00:00 from the start
  EXPECT_EQ(model.records[2].w[18], 2 | 2 << 8);
  EXPECT_EQ(model.records[1].str[2], std::string(text::cp866(u8"Шасси").view()));
  EXPECT_GT(model.records[2].w[3], model.records[1].w[3]);  // the distance flown moves track 2 on

  // At half a second the frames between the rows take values between theirs.
  std::string halfStep = kMapping;
  halfStep.replace(halfStep.find("step 1"), 6, "step 0.5");
  ASSERT_TRUE(import(std::string(kHeader) + kRows, halfStep, model, problems));
  ASSERT_EQ(model.records.size(), 5u);
  EXPECT_EQ(model.records[1].w[7], 302);  // 992 ft
  EXPECT_EQ(model.records[2].str[2], std::string(text::cp866(u8"Шасси").view()));
}

TEST(RecorderImport, DistanceAlongTheTrackDrawsTheProfileAlone) {
  std::string mapping = kMapping;
  mapping.replace(mapping.find("latitude 5\nlongitude 6\nevent 7\n"), 30, "distance 5 nm\n");
  mapping.erase(mapping.find("map "), mapping.find("profile") - mapping.find("map "));
  incident::Incident model;
  Problems problems;
  ASSERT_TRUE(
      import("time,alt,ias,vs,dist\n10:00:00,1000,100,-500,0\n10:00:01,984,100,-500,2.7\n", mapping, model, problems))
      << (problems.empty() ? "" : problems.list()[0].text());
  ASSERT_EQ(model.records.size(), 2u);
  EXPECT_EQ(model.records[1].w[1], 0);  // no track 1 without positions
  EXPECT_EQ(model.records[1].w[2], 0);
  EXPECT_EQ(model.records[1].w[3], 1 + 192);  // 2.7 nm is 5 km, half the profile's 10
}

struct BadRecording {
  const char* name;
  std::string rows;                                   // after the header line
  std::pair<const char*, const char*> mappingChange;  // text replaced in the mapping
  const char* expected;                               // the problem's text
};

class BadRecordingTest : public ::testing::TestWithParam<BadRecording> {};

TEST_P(BadRecordingTest, IsToldAtItsLine) {
  const BadRecording& c = GetParam();
  std::string mapping = kMapping;
  if (*c.mappingChange.first)
    mapping.replace(mapping.find(c.mappingChange.first), std::string(c.mappingChange.first).size(),
                    c.mappingChange.second);
  incident::Incident model;
  Problems problems;
  EXPECT_FALSE(import(kHeader + c.rows, mapping, model, problems));
  std::string told;
  for (const auto& p : problems.list()) told += p.text() + "\n";
  EXPECT_NE(told.find(c.expected), std::string::npos) << told;
}

const BadRecording kBadRecordings[] = {
    {"Gap",
     "10:00:00,1000,100,-500,55.05,37.15,\n10:00:01,984,100,-500,55.05,37.151,\n10:00:05,900,100,-500,55.05,37.16,\n",
     {"", ""},
     "r.csv: line 4: a gap of 4 s after line 3, more than maxgap 2 s"},
    {"EmptyCell",
     "10:00:00,1000,100,-500,55.05,37.15,\n10:00:01,,100,-500,55.05,37.151,\n",
     {"", ""},
     "r.csv: line 3: no altitude (column 2): a gap in the recording"},
    {"NotANumber",
     "10:00:00,1000,abc,-500,55.05,37.15,\n",
     {"", ""},
     "r.csv: line 2: airspeed (column 3) \"abc\" is not a number"},
    {"AirspeedPastTheDial",
     "10:00:00,1000,500,-500,55.05,37.15,\n",
     {"", ""},
     "r.csv: line 2: airspeed 926 km/h is outside the dial's 0 to 809"},
    {"ClimbPastTheVariometer",
     "10:00:00,1000,100,8000,55.05,37.15,\n",
     {"", ""},
     "r.csv: line 2: vertical speed 40.64 m/s is outside the variometer's -30 to 30"},
    {"BelowTheGround",
     "10:00:00,-10,100,-500,55.05,37.15,\n",
     {"", ""},
     "r.csv: line 2: altitude -3.048 m is outside 0 to 32767"},
    {"OffTheMap",
     "10:00:00,1000,100,-500,56.05,37.15,\n",
     {"", ""},
     "r.csv: line 2: position 56.05, 37.15 lies outside the map"},
    {"AboveTheProfile",
     "10:00:00,3000,100,-500,55.05,37.15,\n",
     {"", ""},
     "r.csv: line 2: altitude 914.4 m lies outside the profile's 0..700"},
    {"TimeRunsBack",
     "10:00:01,1000,100,-500,55.05,37.15,\n10:00:00,1000,100,-500,55.05,37.15,\n",
     {"", ""},
     "r.csv: line 3: time 36000 s does not come after the line before"},
    {"NoTimeOfDay",
     "10:61:00,1000,100,-500,55.05,37.15,\n",
     {"", ""},
     "r.csv: line 2: time (column 1) \"10:61:00\" is not a time hh:mm:ss"},
    {"QuoteLeftOpen",
     "10:00:00,1000,100,-500,55.05,37.15,\"Шасси\n",
     {"", ""},
     "r.csv: line 2: a quoted field is not closed"},
    {"MoreFramesThanRecords",
     "10:00:00,1000,100,-500,55.05,37.15,\n10:02:30,1000,100,-500,55.05,37.15,\n",
     {"step 1", "step 0.1\nmaxgap 200"},
     "r.csv: line 3: 1501 data frames at a step of 0.1 s, more than the 1000 records"},
    {"UnknownUnit",
     "10:00:00,1000,100,-500,55.05,37.15,\n",
     {"altitude 2 ft", "altitude 2 yards"},
     "m.mapping: line 5: unit yards of altitude is not one of m, ft"},
    {"NoPositionNorDistance",
     "10:00:00,1000,100,-500,55.05,37.15,\n",
     {"latitude 5\nlongitude 6\n", ""},
     "neither latitude and longitude nor distance columns"},
    {"ColumnGivenTwice",
     "10:00:00,1000,100,-500,55.05,37.15,\n",
     {"altitude 2 ft", "altitude 2 ft\naltitude 3 m"},
     "m.mapping: line 6: altitude is given twice, first at line 5"},
    {"LineGivenTwice",
     "10:00:00,1000,100,-500,55.05,37.15,\n",
     {"step 1", "step 1\nstep 2"},
     "m.mapping: line 4: step is given twice, first at line 3"},
    {"ColumnPastTheNamedOnes",
     "10:00:00,1000,100,-500,55.05,37.15,\n",
     {"event 7", "event 9"},
     "m.mapping: line 10: event is column 9, but the CSV names 7 columns"},
    {"NameLongerThanTheLibraryName",
     "10:00:00,1000,100,-500,55.05,37.15,\n",
     {"\"a12_01\"", "\"a12_01abc\""},
     "m.mapping: line 2: name \"a12_01abc\" does not make the library's DOS name NAME.pdf"},
    {"TitleLongerThanItsBuffer",
     "10:00:00,1000,100,-500,55.05,37.15,\n",
     {"step 1", "title \"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\"\nstep 1"},
     "m.mapping: line 3: title is longer than 70 characters"},
};

void PrintTo(const BadRecording& c, std::ostream* out) { *out << c.name; }

INSTANTIATE_TEST_SUITE_P(Fixtures, BadRecordingTest, ::testing::ValuesIn(kBadRecordings),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
