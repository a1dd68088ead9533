#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/machine/dos.h"
#include "support/headless_machine.h"
#include "support/temp_directory.h"

namespace {

// The child reads the same script as the parent, as both would from TEV_KEYS.
constexpr const char* kScript = "wait:300 x y";

class Spawn : public testing::Test {
 protected:
  void SetUp() override {
    setenv("TEV_HOST", "headless", 1);
    setenv("TEV_KEYS", kScript, 1);
  }
  void TearDown() override {
    unsetenv("TEV_HOST");
    unsetenv("TEV_KEYS");
  }
  support::TempDirectory dir;
  support::HeadlessMachine m{kScript};
};

TEST_F(Spawn, ChildSharesScreenKeyboardScriptAndClockAndReturnsItsExitStatus) {
  const std::uint64_t start = m.machine().clock();
  const std::vector<std::string> arguments = {"test_child_program.exe", "7", "key"};
  EXPECT_EQ(dos::spawnAndWait("TEST_CHILD_PROGRAM.EXE", arguments), 7);
  EXPECT_EQ(m.pixel(0, 1, 1), 0x2D);  // the child took the first key, x, waiting 300 ms for it
  EXPECT_EQ(m.machine().clock() - start, host::clocksOfMs(300));  // and the parent's time went on with it
  EXPECT_EQ(m.machine().keyboard().readKey().scanCode, 0x15);     // the parent reads on with y
}

TEST_F(Spawn, ProgramThatCannotBeStartedGivesMinusOne) {
  dir.write("notexec", "#!/bin/sh\nexit 3\n");
  const std::vector<std::string> arguments = {"x"};
  EXPECT_EQ(dos::spawnAndWait("nosuch.exe", arguments), -1);
  EXPECT_EQ(dos::spawnAndWait("notexec", arguments), -1);
  dir.write("mz.exe", "MZ\x90\x00");
  chmod("mz.exe", 0755);
  EXPECT_EQ(dos::spawnAndWait("mz.exe", arguments), -1);
}

// A data set is data: a program of the test program's name planted in it was run.
TEST_F(Spawn, NothingInTheDataDirectoryIsEverStarted) {
  const std::string plant = "#!/bin/sh\ntouch " + (dir.path() / "ran").string() + "\nexit 3\n";
  for (const char* name : {"child", "child.exe", "CHILD.EXE"}) {
    dir.write(name, plant);
    chmod(name, 0755);
  }
  const std::vector<std::string> arguments = {"child.exe"};
  for (const char* name : {"CHILD.EXE", "child.exe", "child", "./child", "CHILD"})
    EXPECT_EQ(dos::spawnAndWait(name, arguments), -1) << name;
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "ran"));
  // The same program beside the running one is the one started.
  m.machine().dos().programFolder = dir.path();
  EXPECT_EQ(dos::spawnAndWait("CHILD.EXE", arguments), 3);
}

}  // namespace
