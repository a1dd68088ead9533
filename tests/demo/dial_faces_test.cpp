// The dial faces of the demo's "tev.pdf" fit the needle tables: every needle end point lies
// on a scale mark, and the drum digits stand where the altimeter copies them from.
#include <gtest/gtest.h>

#include <ostream>

#include <array>
#include <string>

#include "common/canvas.h"
#include "demo_pictures.h"
#include "digits.h"
#include "replay/needle_tables.h"

namespace {

constexpr int kScaleMark = 15;  // the faces' marks are white

// Reads and decodes the library again on each call; a missing picture has no size, so the size
// checks below fail on it.
pcx::Image commonPicture(const std::string& name) { return demotest::libraryPicture("tev.pdf", name); }

// Page 1 as the replay engine lays it out: each face at its place, twice, in this order.
std::vector<std::uint8_t> pageOne() {
  // The canvas has the 640 x 350 layout of the screen, so the needle tables' screen coordinates
  // index it directly.
  tevkit::Canvas page(640, 350, 0);
  // The order matters where faces overlap, since a later one overwrites an earlier one. A face 120
  // wide at x 400 ends at 519, just before its twin at 520.
  const struct {
    const char* name;
    int x, y;
  } placed[] = {{"var.pcx", 400, 0},   {"var.pcx", 520, 0},   {"kus.pcx", 400, 100},
                {"kus.pcx", 520, 100}, {"alt.pcx", 520, 200}, {"alt.pcx", 400, 200}};
  for (const auto& p : placed) {
    const pcx::Image face = commonPicture(p.name);
    for (int y = 0; y < face.height; ++y)
      for (int x = 0; x < face.width; ++x) page.point(p.x + x, p.y + y, face.at(x, y));
  }
  // Pixels are stored row by row, so the tests find (x, y) at y * 640 + x.
  return page.image().pixels;
}

// Pairs a needle table with the name used in test names and failure messages.
struct Dial {
  const char* name;
  const replay::NeedleDial* dial;
};

class NeedleTableTest : public ::testing::TestWithParam<Dial> {};

// Runs once for each dial and walks its whole table, so an index the flight data seldom reaches is
// checked too.
TEST_P(NeedleTableTest, EveryEndPointLiesOnAScaleMark) {
  const auto page = pageOne();
  const replay::NeedleDial& dial = *GetParam().dial;
  for (int i = 0; i < dial.entries(); ++i) {
    const int x = dial.endX(i), y = dial.endY(i);
    // The bounds come first and are fatal, because the next line uses x and y as an index into the
    // page.
    ASSERT_TRUE(x >= dial.faceX && x < dial.faceX + 120 && y >= dial.faceY && y < dial.faceY + 95) << i;
    EXPECT_EQ(page[y * 640 + x], kScaleMark) << GetParam().name << " index " << i << " at (" << x << ", " << y << ")";
  }
  // The pivot is not on a mark: the needles start from the dial's centre cap.
  EXPECT_NE(page[dial.pivotY * 640 + dial.pivotX], kScaleMark);
}

// GoogleTest finds this by argument-dependent lookup and prints the dial's name instead of the
// bytes of the struct.
void PrintTo(const Dial& c, std::ostream* out) { *out << c.name; }

INSTANTIATE_TEST_SUITE_P(Dials, NeedleTableTest,
                         ::testing::Values(Dial{"variometer", &replay::variometerDial},
                                           Dial{"airspeed", &replay::airspeedDial},
                                           Dial{"altimeter", &replay::altimeterDial}),
                         [](const auto& info) { return std::string(info.param.name); });

// The altimeter face must be taller than the others: the digits are read from page rows 299 to
// 305, and with the face at y 200 those are its rows 99 to 105, hence at least 106 rows.
TEST(DialFaces, AreTheSizeTheReplayCopies) {
  EXPECT_EQ(commonPicture("var.pcx").width, 120);
  EXPECT_EQ(commonPicture("var.pcx").height, 95);
  EXPECT_EQ(commonPicture("kus.pcx").height, 95);
  EXPECT_EQ(commonPicture("alt.pcx").width, 120);
  EXPECT_GE(commonPicture("alt.pcx").height, 106);
}

// Digit d takes the 7 x 7 cell at x 400 + 7 * d, y 299: digit 3 starts at x 421 and digit 9 ends
// at x 469.
TEST(DialFaces, DrumDigitsStandWhereTheAltimeterCopiesThemFrom) {
  const auto page = pageOne();
  for (int d = 0; d < 10; ++d) {
    tevkit::Canvas expected(7, 7, 0);
    demo::drawDrumDigit(expected, 1, 0, d, 15);
    // The lit count keeps the comparison from passing on two blank cells.
    int wrong = 0, lit = 0;
    for (int y = 0; y < 7; ++y)
      for (int x = 0; x < 7; ++x) {
        const int pixel = page[(299 + y) * 640 + 400 + 7 * d + x];
        wrong += pixel != expected.at(x, y);
        lit += pixel == 15;
      }
    EXPECT_EQ(wrong, 0) << "digit " << d;
    EXPECT_GT(lit, 6) << "digit " << d;
  }
}

// Pins the edges of each rule. The variometer adds 30 to values from -30 to 30, and the cases
// outside that range give 0. The altimeter keeps the hundreds and tens: 12345 leaves 345, which
// gives 34. For airspeed, 805 gives 71 while 810 already gives 73, the index that 32767 also gets.
TEST(NeedleTables, ValuesGiveTheirIndices) {
  const struct {
    int (*rule)(int);
    int value, index;
  } cases[] = {
      {replay::variometerIndex, -31, 0}, {replay::variometerIndex, 31, 0},  {replay::variometerIndex, 32767, 0},
      {replay::variometerIndex, -30, 0}, {replay::variometerIndex, 0, 30},  {replay::variometerIndex, 30, 60},
      {replay::airspeedIndex, 0, 0},     {replay::airspeedIndex, 99, 0},    {replay::airspeedIndex, 100, 1},
      {replay::airspeedIndex, 805, 71},  {replay::airspeedIndex, 810, 73},  {replay::airspeedIndex, 32767, 73},
      {replay::altimeterIndex, 999, 99}, {replay::altimeterIndex, 1000, 0}, {replay::altimeterIndex, 12345, 34},
      {replay::altimeterIndex, -5, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(c.rule(c.value), c.index) << c.value;
  // Indices 0 and 60 stand for -30 and 30, the two ends of the scale, which meet at one point of
  // the dial.
  EXPECT_EQ(replay::variometerDial.endX(0), replay::variometerDial.endX(60));
  EXPECT_EQ(replay::variometerDial.endY(0), replay::variometerDial.endY(60));
  EXPECT_EQ(replay::variometerDial.endX(30), 539);                       // 0 points left of the pivot
  EXPECT_EQ(replay::airspeedDial.endX(0), replay::airspeedDial.pivotX);  // index 0 points up
}

}  // namespace
