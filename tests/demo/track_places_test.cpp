// The demo incidents' tracks fall on plausible places of their pane pictures: where the
// aircraft rolls on the ground it is on the runway, the pad or the field it used, and the
// profile's ground stays under the whole flight.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "demo_pictures.h"

namespace {

constexpr int kAltitude = 7, kAirspeed = 6;
constexpr int kTurf = 2, kEarth = 6;

struct Place {
  const char* incident;
  std::set<int> groundColours;  // what the map shows where the aircraft moves on the ground
};

class TrackPlaces : public ::testing::TestWithParam<Place> {};

std::vector<tevkit::incident::Record> dataFrames(const tevkit::incident::Incident& incident) {
  std::vector<tevkit::incident::Record> frames;
  for (const auto& r : incident.records)
    if (r.kind() >= 1 && r.kind() <= 199) frames.push_back(r);
  return frames;
}

TEST_P(TrackPlaces, GroundRunsLieOnTheRunwayPadOrField) {
  const std::string name = GetParam().incident;
  const auto frames = dataFrames(demotest::incidentFile(name + ".df"));
  const pcx::Image map = demotest::libraryPicture(name + ".pdf", "v1.pcx");
  ASSERT_FALSE(frames.empty());
  ASSERT_EQ(map.width, 387);
  int lowest = frames.front().w[kAltitude];
  for (const auto& f : frames) lowest = std::min<int>(lowest, f.w[kAltitude]);
  int onGround = 0;
  for (const auto& f : frames) {
    if (f.w[kAirspeed] <= 0 || f.w[kAltitude] > lowest + 7) continue;
    ++onGround;
    const int x = f.w[1], y = f.w[2];
    ASSERT_TRUE(x >= 0 && x < map.width && y >= 0 && y < map.height) << name << " line " << f.line;
    EXPECT_TRUE(GetParam().groundColours.contains(map.at(x, y)))
        << name << ": (" << x << ", " << y << ") shows colour " << int{map.at(x, y)};
  }
  EXPECT_GT(onGround, 0) << name;
}

TEST_P(TrackPlaces, ProfileGroundStaysUnderTheFlight) {
  const std::string name = GetParam().incident;
  const auto frames = dataFrames(demotest::incidentFile(name + ".df"));
  const pcx::Image profile = demotest::libraryPicture(name + ".pdf", "v2.pcx");
  ASSERT_EQ(profile.width, 387);
  ASSERT_EQ(profile.height, 95);
  for (const auto& f : frames) {
    const int x = f.w[3], y = f.w[4];
    ASSERT_TRUE(x >= 0 && x < profile.width && y >= 0 && y < profile.height) << name;
    const int colour = profile.at(x, y);
    EXPECT_TRUE(colour != kTurf && colour != kEarth) << name << ": (" << x << ", " << y << ") lies in the ground";
  }
}

// Runway concrete and paint (8, 15); a pad's disc, ring and letter (7, 15, 0); a field's
// grass and border (10, 14).
void PrintTo(const Place& c, std::ostream* out) { *out << c.incident; }

INSTANTIATE_TEST_SUITE_P(Incidents, TrackPlaces,
                         ::testing::Values(Place{"154_01", {8, 15}}, Place{"a24_01", {8, 15}},
                                           Place{"an2_01", {8, 15, 10, 14}}, Place{"mi8_01", {7, 15, 0}},
                                           Place{"y42_01", {8, 15}}),
                         [](const auto& info) { return std::string(info.param.incident); });

}  // namespace
