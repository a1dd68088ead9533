// The built test program started as the replay program starts it: a child on the shared
// machine, reading the same key script and drawing on the same screen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/machine/dos.h"
#include "quiz_fixture.h"

namespace {

namespace fs = std::filesystem;
using namespace quiztest;

constexpr const char* kScript = "Enter Space Space";

TEST(ChildRun, TheTestDrawsOnTheParentsScreenAndLeavesItInTextMode) {
  setenv("TEV_HOST", "headless", 1);
  setenv("TEV_KEYS", kScript, 1);
  QuizRun parent(kScript);
  parent.machine().machine().dos().programFolder = support::buildDirectory() / "apps";
  const Bytes base = questionBase({numericRows(1, 7)}, {1});
  const Bytes list = caseList({1});
  parent.dir().write("tevquiz.dat", std::string(base.begin(), base.end()));
  parent.dir().write("154_01.cdf", std::string(list.begin(), list.end()));
  machine::Video& video = parent.machine().machine().video();
  video.setMode(machine::VideoMode::Graphics);

  const std::vector<std::string> arguments = {"tevquiz.exe", "tevquiz.dat", "154_01.cdf"};
  EXPECT_EQ(dos::spawnAndWait("tevquiz.exe", arguments), 10);
  EXPECT_EQ(video.mode(), machine::VideoMode::Text);
  EXPECT_EQ(parent.at(0, 0), 3) << "the test's screen on the shared page 0";
  EXPECT_EQ(parent.at(8, 40), 7);
  EXPECT_TRUE(parent.textAt(560, 279, "0.00", 15)) << "the answer it took from the shared keyboard";
  unsetenv("TEV_HOST");
  unsetenv("TEV_KEYS");
}

}  // namespace
