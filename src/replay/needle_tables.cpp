/*
 * Turns a reading into a needle's end point on page 1. An index function brings the reading into
 * the range of its dial's table, and the dial then adds the table entry to its base. NeedleDial
 * does not check the index, so each index function must stay within its own table, for readings
 * off the scale too.
 */
#include "replay/needle_tables.h"

#include <iterator>

#include "replay/incident_format.h"

namespace replay {
namespace {

namespace format = incident_format;

// Entry 0 is -30, entry 30 is 0 and points straight left at (23, 47), and entry 60 is +30. Entries
// 0 and 60 are the same point, (100, 47).
constexpr std::int16_t kVariometerEnds[61 * 2] = {
    100, 47, 100, 49, 100, 51, 99, 53, 99, 54, 99, 56, 97, 58, 96, 61, 94, 62, 93,  64, 91,  66, 88, 68, 85,
    70,  82, 72,  78, 74,  74, 75, 70, 76, 67, 77, 63, 77, 59, 77, 55, 77, 50, 74,  44, 73,  40, 71, 36, 68,
    32,  65, 29,  62, 26,  58, 24, 54, 23, 51, 23, 47, 23, 43, 25, 40, 26, 37, 29,  33, 33,  30, 36, 26, 41,
    24,  45, 22,  50, 20,  55, 19, 59, 18, 63, 18, 67, 18, 70, 18, 74, 19, 78, 21,  82, 22,  84, 25, 88, 25,
    87,  29, 93,  30, 94,  31, 96, 33, 97, 36, 99, 37, 98, 40, 99, 41, 99, 43, 100, 45, 100, 47,
};

constexpr std::int16_t kAirspeedEnds[74 * 2] = {
    56, 16, 64, 16, 66, 19, 70, 19, 75, 20, 79, 23, 83, 25, 86, 27, 89, 30, 92, 33, 94, 36, 96, 38, 96,
    42, 96, 45, 96, 49, 96, 53, 95, 56, 94, 59, 92, 62, 90, 64, 87, 67, 84, 70, 81, 72, 78, 74, 74, 75,
    71, 77, 66, 78, 62, 78, 60, 79, 58, 79, 55, 79, 52, 79, 50, 79, 47, 78, 44, 78, 41, 77, 39, 76, 37,
    75, 35, 74, 33, 73, 31, 72, 28, 70, 27, 68, 25, 67, 23, 65, 21, 64, 20, 62, 19, 60, 18, 58, 17, 56,
    16, 54, 15, 52, 15, 50, 15, 48, 15, 46, 15, 44, 15, 42, 16, 40, 17, 38, 18, 36, 19, 34, 20, 31, 21,
    30, 22, 28, 24, 27, 26, 25, 28, 23, 31, 22, 34, 21, 36, 19, 38, 18, 41, 17, 45, 17, 48, 16,
};

// Entry 99 is the last step before the full turn; the next altitude step goes back to entry 0,
// straight up.
constexpr std::int16_t kAltimeterEnds[100 * 2] = {
    56, 15, 59, 15, 62, 15, 64, 15, 67, 16, 68, 17, 71, 17, 72, 18, 75, 19, 78, 20, 80, 21, 82, 22, 84, 24, 86, 26, 88,
    27, 90, 28, 92, 30, 93, 32, 95, 34, 96, 35, 96, 37, 97, 39, 98, 41, 98, 43, 98, 45, 98, 47, 98, 49, 98, 51, 98, 53,
    96, 55, 96, 57, 96, 59, 95, 61, 93, 63, 92, 64, 90, 66, 88, 67, 86, 68, 84, 70, 82, 72, 80, 73, 78, 74, 75, 75, 72,
    76, 71, 77, 68, 77, 67, 78, 64, 79, 62, 79, 59, 79, 56, 79, 53, 79, 50, 79, 48, 78, 46, 78, 44, 77, 42, 77, 40, 76,
    37, 75, 34, 74, 32, 73, 30, 72, 28, 70, 26, 68, 24, 67, 23, 65, 20, 64, 19, 62, 18, 60, 17, 58, 17, 56, 16, 54, 14,
    54, 14, 51, 14, 49, 14, 47, 14, 45, 14, 43, 14, 41, 15, 39, 16, 37, 17, 36, 17, 34, 19, 32, 20, 30, 22, 28, 24, 27,
    25, 25, 28, 24, 30, 22, 32, 21, 34, 20, 37, 19, 40, 18, 42, 17, 44, 17, 45, 16, 48, 15, 50, 15, 53, 15,
};

// One entry for each vertical speed shown; the airspeed's entries 0 to 71 for 90 to 809 in
// steps of 10, entry 72 never used, and entry 73 for every speed above.
static_assert(std::size(kVariometerEnds) / 2 == format::kMaxVerticalSpeed - format::kMinVerticalSpeed + 1);
constexpr int kAirspeedEntries = std::size(kAirspeedEnds) / 2;
constexpr int kFirstAirspeedStep = format::kLowestAirspeedMark / format::kAirspeedStep;
constexpr int kLastAirspeedStep = format::kMaxAirspeed / format::kAirspeedStep;
// The last entry and the unused one before it lie beyond the scale, so the top scale index is 74 -
// 3 = 71.
static_assert(kLastAirspeedStep - kFirstAirspeedStep == kAirspeedEntries - 3);

}  // namespace

// Entries count from the base, which is not the face's corner: base x is 516 here and 523 below,
// while the faces start at 520. Airspeed entry 0, (56, 16), gives (579, 116), straight above the
// pivot at (579, 147).
const NeedleDial variometerDial{kVariometerEnds, 579, 47, 516, 0, 520, 0};
const NeedleDial airspeedDial{kAirspeedEnds, 579, 147, 523, 100, 520, 100};
const NeedleDial altimeterDial{kAltimeterEnds, 579, 247, 523, 200, 520, 200};

// The range is tested before the subtraction, so the result stays in 0 to 60: -30 gives 0, 12
// gives 42, and 31 gives 0.
int variometerIndex(int v) {
  return v >= format::kMinVerticalSpeed && v <= format::kMaxVerticalSpeed ? v - format::kMinVerticalSpeed : 0;
}

// The division drops the last digit: 89 gives step 8 and entry 0, 105 gives step 10 and entry 1,
// 809 gives step 80 and entry 71, 810 gives step 81 and entry 73.
int airspeedIndex(int v) {
  const int s = v / format::kAirspeedStep;
  if (s < kFirstAirspeedStep) return 0;
  if (s > kLastAirspeedStep) return kAirspeedEntries - 1;
  return s - kFirstAirspeedStep;
}

// 2345 leaves 345 and gives entry 34. Negative values are caught first because % keeps their sign
// and would give an index below 0.
int altimeterIndex(int altitude) { return altitude < 0 ? 0 : (altitude % 1000) / 10; }

}  // namespace replay
