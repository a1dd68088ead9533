/*
 * Expands a short list of runs into the 256-entry table that the timer tick indexes with a sample
 * to get its channel 2 count.
 */
#include <cstddef>

#include "sound/sound_driver.h"

namespace sound {
namespace {

struct Run {
  std::uint8_t lastSample;
  std::uint8_t width;
};

// Each run gives the width of the samples after the previous run up to its last sample.
constexpr Run kRuns[] = {
    {5, 1},    {18, 2},   {29, 3},   {42, 4},   {53, 5},   {66, 6},   {77, 7},   {90, 8},   {97, 9},   {101, 10},
    {103, 11}, {105, 12}, {106, 13}, {108, 14}, {109, 15}, {110, 16}, {112, 17}, {113, 18}, {114, 19}, {115, 20},
    {116, 21}, {117, 22}, {118, 23}, {119, 24}, {120, 26}, {121, 27}, {122, 28}, {123, 29}, {124, 30}, {125, 31},
    {126, 33}, {127, 34}, {128, 35}, {129, 36}, {130, 38}, {131, 39}, {132, 40}, {133, 41}, {134, 43}, {135, 44},
    {136, 45}, {137, 46}, {138, 48}, {139, 49}, {140, 50}, {141, 51}, {142, 52}, {143, 53}, {144, 54}, {145, 55},
    {146, 57}, {148, 58}, {149, 59}, {150, 60}, {151, 61}, {152, 62}, {153, 63}, {155, 64}, {156, 65}, {158, 66},
    {164, 67}, {177, 68}, {188, 69}, {201, 70}, {212, 71}, {225, 72}, {236, 73}, {249, 74}, {255, 75},
};

// The sample index carries on from run to run, so the runs must rise and the last must end at 255,
// or the entries after it would stay 0. {5, 1} gives samples 0 to 5 the width 1, then {18, 2}
// gives samples 6 to 18 the width 2.
constexpr std::array<std::uint8_t, 256> expandRuns() {
  std::array<std::uint8_t, 256> table{};
  // Wider than a byte, so that it can reach 256 and end the last run.
  std::size_t sample = 0;
  for (const Run& run : kRuns)
    for (; sample <= run.lastSample; ++sample) table[sample] = run.width;
  return table;
}

}  // namespace

const std::array<std::uint8_t, 256> pulseWidthTable = expandRuns();

}  // namespace sound
