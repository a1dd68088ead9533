// A failed allocation of start-up ends the program with the assertion message of its check.
// Each allocation in turn is made to fail, in a child process, until the run no longer
// ends at a check.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/start_up.h"
#include "support/headless_machine.h"
#include "support/temp_directory.h"

namespace {

struct Outcome {
  int status = -1;
  std::string standardError;
};

// The program with its nth allocation failing; no key is given, so a run that passes
// every check ends at its first wait for a key.
void startUpFailingAllocation(int nth) {
  support::HeadlessMachine m;
  m.machine().setExitHandler(nullptr);
  m.machine().memory().failAllocationAt(nth);
  shell::runReplayProgram();
}

Outcome runFailingAllocation(int nth) {
  Outcome outcome;
  EXPECT_EXIT(
      startUpFailingAllocation(nth),
      [&](int status) {
        outcome.status = status;
        return true;
      },
      testing::Truly([&](const std::string& text) {
        outcome.standardError = text;
        return true;
      }));
  return outcome;
}

std::string checkMessage(const std::string& expression, int line) {
  return "Assertion failed: " + expression + ", file TEV20, line " + std::to_string(line) +
         "\nAbnormal program termination\n";
}

TEST(StartUpChecksDeathTest, EveryTestedAllocationEndsTheProgramWithItsMessage) {
  GTEST_FLAG_SET(death_test_style, "fast");
  support::TempDirectory dir;
  std::vector<std::string> expected = {checkMessage("head.name != NULL", 1658),
                                       checkMessage("head.InfoStr != NULL", 1660), checkMessage("bufferok", 1672),
                                       checkMessage("name != NULL", 1679)};
  for (int i = 0; i < 16; ++i) expected.push_back(checkMessage("head.Name[i] != NULL", 1707));
  for (int i = 0; i < 3; ++i) expected.push_back(checkMessage("(*rec).str[i] != NULL", 1711));

  std::vector<std::string> checks;
  constexpr int kBeyondStartUp = 60;  // more allocations than start-up and the main screen make
  for (int nth = 1; nth <= kBeyondStartUp; ++nth) {
    const Outcome outcome = runFailingAllocation(nth);
    ASSERT_TRUE(WIFEXITED(outcome.status)) << "allocation " << nth;
    const int code = WEXITSTATUS(outcome.status);
    if (code == 3) {
      checks.push_back(outcome.standardError);
    } else {
      // An allocation that is not tested: the run goes on to the main screen.
      EXPECT_EQ(code, 124) << "allocation " << nth << ": " << outcome.standardError;
    }
  }
  EXPECT_EQ(checks, expected);
}

}  // namespace
