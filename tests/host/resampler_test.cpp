#include "platform/host/resampler.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Sound keeps time through the resampler: every input sample comes out as output, to the
// last one, also when the rate changes between two clips and through long silences.
TEST(Resampler, GivesOutputForAllItsInputAtEveryRate) {
  host::Resampler resampler(48000);
  const std::vector<float> sound(60, 0.25f), silence(60, 0.0f);  // 5 ms at the fastest rate
  double expected = 0;
  std::size_t given = 0;
  for (const double rate : {11931.82, 5965.91, 4679.15, 11931.82}) {
    for (const auto* chunk : {&sound, &silence, &sound}) {
      for (int i = 0; i < 100; ++i) given += resampler.convert(*chunk, rate).size();
      expected += 100.0 * chunk->size() * 48000 / rate;
    }
  }
  given += resampler.finish().size();
  EXPECT_NEAR(static_cast<double>(given), expected, 12.0);  // within a sample for each stretch
  EXPECT_TRUE(resampler.finish().empty());                  // nothing is held any more
}

}  // namespace
