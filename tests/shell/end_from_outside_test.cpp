// tev ended by a signal while virtual time runs far ahead: the run ends through its teardown
// at once and says how it ended, 128 + the signal, as a shell expects.
#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "program_process.h"
#include "support/requirement.h"
#include "support/temp_directory.h"

namespace {

namespace fs = std::filesystem;

constexpr int kPatienceMs = 20'000;

// Until the file exists, or the patience runs out.
bool waitForFile(const fs::path& file) {
  for (int waited = 0; waited < kPatienceMs; waited += 10) {
    if (fs::exists(file)) return true;
    usleep(10'000);
  }
  return false;
}

class EndFromOutside : public testing::TestWithParam<int> {};

TEST_P(EndFromOutside, EndsTheRunThroughTheTeardownWithTheSignalsCode) {
  const fs::path data = support::buildDirectory() / "demo" / "data";
  if (!fs::exists(data / "tev.pdf")) SKIP_UNLESS_ON_CI("the demo data set is not built: " + data.string());
  support::TempDirectory dir;
  fs::copy(data, dir.path(), fs::copy_options::recursive);
  // The main screen, then ten minutes of virtual time before the next key, with the sound
  // driver's fast timer running all the while.
  support::ProgramProcess tev(
      {(support::buildDirectory() / "apps" / "tev").string()},
      {"TEV_HOST=headless", "TEV_KEYS=wait:3700 Enter shot:main.png wait:600000 Esc", "TEV_SCREENSHOT=end.png"});
  ASSERT_TRUE(waitForFile(dir.path() / "main.png"));
  ASSERT_EQ(kill(tev.pid(), GetParam()), 0);
  EXPECT_EQ(tev.waitForExit(kPatienceMs), 128 + GetParam());
  EXPECT_TRUE(fs::exists(dir.path() / "end.png")) << "the end of the run writes the screenshot";
}

INSTANTIATE_TEST_SUITE_P(Signals, EndFromOutside, testing::Values(SIGINT, SIGTERM, SIGHUP));

}  // namespace
