#include "replay/instruments.h"

#include <gtest/gtest.h>

#include <ostream>

#include <set>
#include <string_view>
#include <utility>

#include "platform/graphics/graphics.h"
#include "replay/needle_tables.h"
#include "toolkit_screen.h"

namespace {

using Pixels = std::set<std::pair<int, int>>;

constexpr int kFace = 1;           // the dial faces' colour on page 1
constexpr int kNeedleOnFace = 14;  // white in exclusive-or over the face
constexpr int kPlaceX = 5, kPlaceY = 238;

struct DialScreen : uitest::ToolkitScreen {
  DialScreen() {
    // Plain faces in the working areas and at the clean altimeter; drum digit d in colour d + 2.
    for (int top : {0, 100, 200}) paintPage1(520, top, 639, top + 94, kFace);
    paintPage1(400, 200, 519, 294, kFace);
    for (int d = 0; d < 10; ++d) paintPage1(400 + 7 * d, 299, 406 + 7 * d, 305, static_cast<std::uint8_t>(d + 2));
  }
  void paintPage1(int left, int top, int right, int bottom, std::uint8_t colour) {
    for (int y = top; y <= bottom; ++y)
      for (int x = left; x <= right; ++x) machine().video().page(1)[y][x] = colour;
  }
  // The pixels that the drawing layer's line from the pivot to the end sets, relative to
  // the dial's top-left corner; drawn on a spare corner of page 1 and wiped again.
  Pixels needle(const replay::NeedleDial& dial, int endX, int endY) {
    paintPage1(0, 0, 119, 94, 0);
    graphics::setactivepage(1);
    graphics::setcolor(15);
    graphics::line(dial.pivotX - dial.faceX, dial.pivotY - dial.faceY, endX - dial.faceX, endY - dial.faceY);
    graphics::setactivepage(0);
    Pixels pixels;
    for (int y = 0; y < 95; ++y)
      for (int x = 0; x < 120; ++x)
        if (pixel(1, x, y) != 0) pixels.insert({x, y});
    paintPage1(0, 0, 119, 94, 0);
    return pixels;
  }
  // Page 0 at (x, y) shows a plain face with exactly these needle pixels.
  void expectDial(int x, int y, const Pixels& needle, int needleColour) const {
    int wrong = 0;
    for (int dy = 0; dy < 95; ++dy)
      for (int dx = 0; dx < 120; ++dx)
        if (pixel(0, x + dx, y + dy) != (needle.contains({dx, dy}) ? needleColour : kFace)) ++wrong;
    EXPECT_EQ(wrong, 0) << "pixels of the dial at (" << x << ", " << y << ") not as expected";
  }
};

struct IndexCase {
  const char* dial;
  int value;
  int endX, endY;  // the needle's end on page 1, from the dial's table
};

void PrintTo(const IndexCase& c, std::ostream* out) { *out << c.dial << " " << c.value; }

class NeedleIndex : public testing::TestWithParam<IndexCase> {};

TEST_P(NeedleIndex, NeedleEndsAtTheTablePointOfTheValue) {
  const IndexCase& c = GetParam();
  DialScreen m;
  const bool variometer = std::string_view(c.dial) == "variometer";
  const replay::NeedleDial& dial = variometer ? replay::variometerDial : replay::airspeedDial;
  const auto v = static_cast<std::int16_t>(c.value);
  if (variometer)
    replay::drawVariometer(v, kPlaceX, kPlaceY);
  else
    replay::drawAirspeed(v, kPlaceX, kPlaceY);
  m.expectDial(kPlaceX, kPlaceY, m.needle(dial, c.endX, c.endY), kNeedleOnFace);
  EXPECT_EQ(graphics::getactivepage(), 0);
}

INSTANTIATE_TEST_SUITE_P(Values, NeedleIndex,
                         testing::Values(IndexCase{"variometer", 0, 539, 47},    // index 30, pointing left
                                         IndexCase{"variometer", 30, 616, 47},   // index 60
                                         IndexCase{"variometer", -30, 616, 47},  // index 0, the same point
                                         IndexCase{"variometer", -31, 616, 47},  // out of range: index 0
                                         IndexCase{"variometer", 31, 616, 47}, IndexCase{"variometer", 32767, 616, 47},
                                         IndexCase{"variometer", -32768, 616, 47},
                                         IndexCase{"variometer", 1, 539, 43},  // index 31
                                         IndexCase{"airspeed", 0, 579, 116},   // index 0, straight up
                                         IndexCase{"airspeed", 99, 579, 116}, IndexCase{"airspeed", -500, 579, 116},
                                         IndexCase{"airspeed", 100, 587, 116},  // index 1
                                         IndexCase{"airspeed", 805, 564, 117},  // index 71
                                         IndexCase{"airspeed", 810, 571, 116},  // index 73
                                         IndexCase{"airspeed", 32767, 571, 116}));

TEST(Variometer, FirstNeedleOfAnIncidentTakesNothingOff) {
  DialScreen m;
  // What an earlier incident's needle left in the state; the engine cleared the flag.
  replay::variometerNeedle = {2 * 10, 2 * 10 + 1, 0};
  replay::drawVariometer(5, kPlaceX, kPlaceY);
  m.expectDial(kPlaceX, kPlaceY, m.needle(replay::variometerDial, 516 + 33, 30), kNeedleOnFace);  // index 35
}

TEST(Variometer, EachNeedleTakesThePreviousOneOffSoOnlyOneStays) {
  DialScreen m;
  const Pixels needle35 = m.needle(replay::variometerDial, 516 + 33, 30);
  replay::drawVariometer(5, kPlaceX, kPlaceY);
  replay::drawVariometer(5, kPlaceX, kPlaceY);
  m.expectDial(kPlaceX, kPlaceY, needle35, kNeedleOnFace);
  replay::drawVariometer(-20, kPlaceX, kPlaceY);  // index 10
  m.expectDial(kPlaceX, kPlaceY, m.needle(replay::variometerDial, 516 + 91, 66), kNeedleOnFace);
}

TEST(Airspeed, KeepsItsOwnNeedleApartFromTheVariometers) {
  DialScreen m;
  replay::drawVariometer(5, kPlaceX, kPlaceY);
  replay::drawAirspeed(120, 124, kPlaceY);  // index 3
  replay::drawAirspeed(100, 124, kPlaceY);  // index 1
  m.expectDial(124, kPlaceY, m.needle(replay::airspeedDial, 523 + 64, 116), kNeedleOnFace);
  m.expectDial(kPlaceX, kPlaceY, m.needle(replay::variometerDial, 516 + 33, 30), kNeedleOnFace);
}

TEST(Variometer, AltimeterInItsPlaceLeavesTheVariometerNeedleAlone) {
  DialScreen m;
  replay::drawVariometer(5, kPlaceX, kPlaceY);
  replay::drawAltimeter(500, 0, kPlaceX, kPlaceY);
  const Pixels needle35 = m.needle(replay::variometerDial, 516 + 33, 30);
  for (int y = 0; y < 95; ++y)
    for (int x = 0; x < 120; ++x)
      ASSERT_EQ(m.pixel(1, 520 + x, y), needle35.contains({x, y}) ? kNeedleOnFace : kFace) << x << ", " << y;
  replay::drawVariometer(-20, kPlaceX, kPlaceY);
  m.expectDial(kPlaceX, kPlaceY, m.needle(replay::variometerDial, 516 + 91, 66), kNeedleOnFace);
}

struct AltimeterCase {
  int altitude, drum;
  int endX, endY;       // needle end on page 1
  const char* counter;  // d5, d4, d3
  int drums[3];
};

void PrintTo(const AltimeterCase& c, std::ostream* out) { *out << "altitude " << c.altitude << ", drum " << c.drum; }

class Altimeter : public testing::TestWithParam<AltimeterCase> {};

TEST_P(Altimeter, ShowsCounterNeedleAndDrumsFromTheCleanFace) {
  const AltimeterCase& c = GetParam();
  DialScreen m;
  m.paintPage1(520, 200, 639, 294, 9);  // an earlier drawing on the working altimeter
  replay::drawAltimeter(static_cast<std::int16_t>(c.altitude), static_cast<std::int16_t>(c.drum), kPlaceX, kPlaceY);

  // Counter digits at (555, 240), (566, 240), (586, 240) of the dial, in white.
  const int counterX[3] = {555, 566, 586};
  for (int i = 0; i < 3; ++i) {
    const char digit[2] = {c.counter[i], '\0'};
    uitest::expectText(m, kPlaceX + counterX[i] - 520, kPlaceY + 40, digit, 15, -1);
  }
  // Drum digits: the 7 x 7 images of the digits at (565, 267), (574, 267), (583, 267).
  const int drumX[3] = {565, 574, 583};
  for (int i = 0; i < 3; ++i)
    EXPECT_TRUE(m.allOf(kPlaceX + drumX[i] - 520, kPlaceY + 67, kPlaceX + drumX[i] - 520 + 6, kPlaceY + 73,
                        static_cast<std::uint8_t>(c.drums[i] + 2)))
        << "drum " << i;
  // The needle in copy mode, white.
  for (const auto& [x, y] : m.needle(replay::altimeterDial, c.endX, c.endY))
    ASSERT_EQ(m.pixel(0, kPlaceX + x, kPlaceY + y), 15) << x << ", " << y;
  // Away from digits and needle, the clean face.
  EXPECT_TRUE(m.allOf(kPlaceX, kPlaceY, kPlaceX + 119, kPlaceY + 10, kFace));
  EXPECT_TRUE(m.allOf(kPlaceX, kPlaceY + 80, kPlaceX + 119, kPlaceY + 94, kFace));
  EXPECT_EQ(graphics::getcolor(), 15);
}

INSTANTIATE_TEST_SUITE_P(Values, Altimeter,
                         testing::Values(AltimeterCase{12345, 760, 523 + 92, 200 + 64, "123", {7, 6, 0}},  // index 34
                                         AltimeterCase{999, 999, 523 + 53, 215, "009", {9, 9, 9}},         // index 99
                                         AltimeterCase{1000, 0, 579, 215, "010", {0, 0, 0}},               // index 0
                                         AltimeterCase{32767, 5, 523 + 14, 200 + 45, "327", {0, 0, 5}},    // index 76
                                         // Off the scales: below 0 the altimeter shows 0, drums stop at 000 and 999.
                                         AltimeterCase{-1, -7, 579, 215, "000", {0, 0, 0}},
                                         AltimeterCase{-32768, 1000, 579, 215, "000", {9, 9, 9}},
                                         AltimeterCase{0, 32767, 579, 215, "000", {9, 9, 9}}));

}  // namespace
