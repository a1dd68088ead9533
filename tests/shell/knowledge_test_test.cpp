// The knowledge test launch: the question list's name, the child on the shared screen,
// both pages put back, and the end when the test program cannot be started.
#include "shell/knowledge_test.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "replay/replay_state.h"
#include "support/temp_directory.h"
#include "toolkit_screen.h"

namespace {

namespace fs = std::filesystem;
using uitest::ToolkitScreen;

// The members are built before the constructor body runs, so m already exists when the variables
// are set; the child inherits them through the environment. programs_ is derived from dir and must
// stay declared after it.
class KnowledgeTest : public ::testing::Test {
 protected:
  KnowledgeTest() {
    setenv("TEV_HOST", "headless", 1);
    setenv("TEV_KEYS", "", 1);
    // run.name points at the fixture's array, so a test picks another incident by writing into
    // name.
    replay::run.name = name;
    paint(0, 3);
    paint(1, 7);
  }
  ~KnowledgeTest() override {
    unsetenv("TEV_HOST");
    unsetenv("TEV_KEYS");
    unsetenv("STAND_IN_EXIT_CODE");
  }
  void paint(int page, int step) {
    auto& pixels = m.machine().video().page(page);
    for (int y = 0; y < 350; ++y)
      for (int x = 0; x < 640; ++x) pixels[y][x] = static_cast<std::uint8_t>((x + step * y) % 16);
  }
  std::vector<std::uint8_t> copyOf(int page) {
    const auto& pixels = m.machine().video().page(page);
    return {&pixels[0][0], &pixels[0][0] + 640 * 350};
  }
  // The stand-in installed as the test program, beside the replay program.
  void installStandIn() {
    fs::create_directories(programs_);
    fs::copy_file(support::buildDirectory() / "tests/shell/quiz_stand_in", programs_ / "tevquiz");
    m.machine().dos().programFolder = programs_;
  }
  std::string childArguments() const {
    // When no child has run, the file is absent and the result is an empty string.
    std::ifstream file(dir.path() / "arguments.txt");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }
  bool snapshotsLeft() const {
    for (const auto& entry : fs::directory_iterator(dir.path()))
      if (entry.path().extension() == ".tmp") return true;
    return false;
  }

  support::TempDirectory dir;
  const fs::path programs_ = dir.path() / "bin";
  ToolkitScreen m;
  char name[13] = "134_01.df";
};

TEST_F(KnowledgeTest, WithoutAQuestionListNothingHappens) {
  installStandIn();
  const auto page0 = copyOf(0);
  shell::runKnowledgeTest();
  EXPECT_EQ(m.differenceFrom(page0), "");
  EXPECT_FALSE(fs::exists(dir.path() / "arguments.txt"));
}

TEST_F(KnowledgeTest, BothPagesComeBackAfterTheChildWhateverItsExitCode) {
  installStandIn();
  dir.write("134_01.cdf", "1\r\n");
  setenv("STAND_IN_EXIT_CODE", "10", 1);
  const auto page0 = copyOf(0);
  const auto page1 = copyOf(1);
  // Set beforehand so that the 0 expected below proves the call cleared it.
  replay::run.state.leaveReplay = 1;
  shell::runKnowledgeTest();
  EXPECT_EQ(childArguments(), "tevquiz.exe tevquiz.dat 134_01.cdf");
  EXPECT_EQ(m.differenceFrom(page0), "");
  EXPECT_TRUE(copyOf(1) == page1) << "page 1, which holds the dials, is put back";
  EXPECT_EQ(replay::run.state.leaveReplay, 0);
  EXPECT_FALSE(snapshotsLeft());
}

TEST_F(KnowledgeTest, TheListNameIsTheIncidentNameUpToItsDotAndCdf) {
  installStandIn();
  // The name is in capitals and the file in small letters: the list must still be found, and the
  // argument keeps the name's capitals before ".cdf".
  std::strcpy(name, "A1234567.DF");
  dir.write("a1234567.cdf", "1\r\n");
  shell::runKnowledgeTest();
  EXPECT_EQ(childArguments(), "tevquiz.exe tevquiz.dat A1234567.cdf");
}

TEST_F(KnowledgeTest, AMissingTestProgramEndsWithElevenAfterTheScreenIsBack) {
  dir.write("134_01.cdf", "1\r\n");
  const auto page0 = copyOf(0);
  const auto page1 = copyOf(1);
  // Stays -1 if the call returns normally, which the check for 11 then reports.
  int exitCode = -1;
  try {
    shell::runKnowledgeTest();
  } catch (const support::RunEnded& end) {
    exitCode = end.exitCode;
  }
  EXPECT_EQ(exitCode, 11);
  EXPECT_EQ(m.differenceFrom(page0), "");
  EXPECT_TRUE(copyOf(1) == page1);
  EXPECT_FALSE(snapshotsLeft());
}

}  // namespace
