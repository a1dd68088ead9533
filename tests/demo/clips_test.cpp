// The demo's clips, as the sound indexes play them: loud enough to hear, never clipped.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "common/files.h"
#include "support/temp_directory.h"

namespace {

namespace fs = std::filesystem;

TEST(DemoClips, AreHeardWithoutClipping) {
  int clips = 0;
  for (const auto& entry : fs::recursive_directory_iterator(support::buildDirectory() / "demo" / "data")) {
    if (entry.path().extension() != ".raw") continue;
    const auto samples = tevkit::readFile(entry.path());
    ASSERT_TRUE(samples && !samples->empty()) << entry.path();
    const auto [low, high] = std::minmax_element(samples->begin(), samples->end());
    EXPECT_GT(*low, 0) << entry.path();
    EXPECT_LT(*high, 255) << entry.path();
    EXPECT_GT(*high - *low, 96) << entry.path() << " is too quiet";
    ++clips;
  }
  EXPECT_GT(clips, 0);
}

}  // namespace
