// The SDL host on a virtual X display: keys typed into the window reach the program as
// set-1 scan codes with code page 866 characters, and closing the window or Ctrl+C ends
// the run through the program's teardown.
#include <signal.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "program_process.h"
#include "support/requirement.h"
#include "support/temp_directory.h"
#include "x_display.h"

namespace {

constexpr const char* kProgram = SDL_KEY_PROGRAM;
constexpr const char* kTitle = "test_sdl_key_program";
constexpr int kPatienceMs = 20'000;

class SdlHostTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!support::XDisplay::toolsInstalled()) SKIP_UNLESS_ON_CI("Xvfb, xdotool or setxkbmap is not installed");
    display_ = std::make_unique<support::XDisplay>();
    ASSERT_TRUE(display_->running());
  }

  // Starts the program and waits for its window.
  std::unique_ptr<support::ProgramProcess> start(const std::vector<std::string>& arguments) {
    std::vector<std::string> argv = {kProgram};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<std::string> env = display_->environment();
    env.push_back("SDL_VIDEODRIVER=x11");
    auto program = std::make_unique<support::ProgramProcess>(argv, env, std::vector<std::string>{"TEV_HOST"});
    EXPECT_EQ(program->readLine(kPatienceMs), "ready");
    window_ = display_->waitForWindow(kTitle).value_or("");
    EXPECT_FALSE(window_.empty());
    return program;
  }

  void fullScreenShowsTheWholePageAndComesBack();

  std::unique_ptr<support::XDisplay> display_;
  std::string window_;
};

TEST_F(SdlHostTest, TypedKeysArriveAsScanCodeAndCharacter) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"l", "key 26 6C"},      {"F10", "key 44 00"},  {"shift+l", "key 26 4C"}, {"Return", "key 1C 0D"},
      {"Escape", "key 01 1B"}, {"Up", "key 48 00"},   {"ctrl+l", "key 26 00"},  {"7", "key 08 37"},
      {"space", "key 39 20"},  {"Next", "key 51 00"},
  };
  auto program = start({"keys", std::to_string(cases.size())});
  std::vector<std::string> keys;
  for (const auto& c : cases) keys.push_back(c.first);
  ASSERT_TRUE(display_->typeKeys(window_, keys));
  for (const auto& c : cases) EXPECT_EQ(program->readLine(kPatienceMs), c.second) << c.first;
  EXPECT_EQ(program->waitForExit(kPatienceMs), 0);
}

TEST_F(SdlHostTest, RussianLayoutTypesCyrillicOnTheKeyPositions) {
  ASSERT_TRUE(display_->setLayout("ru"));
  auto program = start({"keys", "3"});
  ASSERT_TRUE(display_->typeKeys(window_, {"Cyrillic_de", "shift+Cyrillic_de", "Cyrillic_ya"}));
  EXPECT_EQ(program->readLine(kPatienceMs), "key 26 A4");  // L: д
  EXPECT_EQ(program->readLine(kPatienceMs), "key 26 84");  // Shift+L: Д
  EXPECT_EQ(program->readLine(kPatienceMs), "key 2C EF");  // Z: я
  EXPECT_EQ(program->waitForExit(kPatienceMs), 0);
}

TEST_F(SdlHostTest, ClosingTheWindowEndsTheRunThroughTheTeardown) {
  auto program = start({"keys", "0"});
  ASSERT_TRUE(display_->closeWindow(window_));
  EXPECT_EQ(program->readLine(kPatienceMs), "teardown");
  EXPECT_EQ(program->waitForExit(kPatienceMs), 0);
}

TEST_F(SdlHostTest, InterruptSignalEndsTheRunThroughTheTeardown) {
  auto program = start({"keys", "0"});
  ASSERT_EQ(kill(program->pid(), SIGINT), 0);
  EXPECT_EQ(program->readLine(kPatienceMs), "teardown");
  EXPECT_EQ(program->waitForExit(kPatienceMs), 128 + SIGINT);
}

void SdlHostTest::fullScreenShowsTheWholePageAndComesBack() {
  constexpr unsigned long kYellow = 0xFFFF55, kLightRed = 0xFF5555;
  auto program = start({"picture", "1"});
  // No window manager runs. The screen is 1280 x 1024: in full screen the page's 4:3
  // picture fills 1280 x 960 from row 32.
  ASSERT_TRUE(display_->typeKeys(window_, {"alt+Return"}));
  EXPECT_TRUE(display_->waitForPixel(20, 32 + 20, kYellow));
  EXPECT_TRUE(display_->waitForPixel(1280 - 20, 32 + 960 - 20, kLightRed));
  // Back in the window, which opened at 640 x 480 in the middle of the screen: (320, 272).
  ASSERT_TRUE(display_->typeKeys(window_, {"alt+Return"}));
  EXPECT_TRUE(display_->waitForPixel(320 + 20, 272 + 20, kYellow));
  EXPECT_TRUE(display_->waitForPixel(320 + 640 - 20, 272 + 480 - 20, kLightRed));
  // Alt+Enter was no key for the program: Escape is the first it reads. Each switch is
  // waited for, since keys typed while the window is put back may go nowhere.
  ASSERT_TRUE(display_->typeKeys(window_, {"Escape"}));
  EXPECT_EQ(program->readLine(kPatienceMs), "key 01 1B");
  EXPECT_EQ(program->waitForExit(kPatienceMs), 0);
}

TEST_F(SdlHostTest, FullScreenWithoutAWindowManagerShowsTheWholePageAndComesBack) {
  fullScreenShowsTheWholePageAndComesBack();
}

// The check a window manager left on the root when it exited kept the window at 640 x 480,
// showing a quarter of the page drawn for 1280 x 960.
TEST_F(SdlHostTest, FullScreenAfterAWindowManagerHasExitedShowsTheWholePage) {
  ASSERT_TRUE(display_->leaveAGoneWindowManagersCheck());
  fullScreenShowsTheWholePageAndComesBack();
}

TEST_F(SdlHostTest, TheWindowOfTevSaysWhatItIs) {
  const std::string data = (support::buildDirectory() / "demo" / "data").string();
  std::vector<std::string> env = display_->environment();
  env.push_back("SDL_VIDEODRIVER=x11");
  support::ProgramProcess tev({(support::buildDirectory() / "apps" / "tev").string(), data}, env, {"TEV_HOST"});
  EXPECT_TRUE(display_->waitForWindow("tev - flight incident replay trainer"));
}

TEST_F(SdlHostTest, LosingTheDisplayEndsTheRunThroughTheTeardown) {
  auto program = start({"keys", "0"});
  ASSERT_TRUE(display_->killWindow(window_));
  EXPECT_EQ(program->readLine(kPatienceMs), "teardown");
  EXPECT_EQ(program->waitForExit(kPatienceMs), 1);
}

TEST_F(SdlHostTest, ChildReadsTheKeysTypedIntoItsParentsWindow) {
  auto program = start({"parent"});
  ASSERT_TRUE(display_->typeKeys(window_, {"l"}));
  EXPECT_EQ(program->readLine(kPatienceMs), "key 26 6C");
  EXPECT_EQ(program->readLine(kPatienceMs), "child exit 0");
  EXPECT_EQ(program->waitForExit(kPatienceMs), 0);
}

TEST(SdlHostWithoutADisplay, SaysSoInOneLineAndEndsWithAFailure) {
  // Standard error joins the output read.
  support::ProgramProcess program({"sh", "-c", "exec \"$0\" keys 1 2>&1", kProgram}, {},
                                  {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "TEV_HOST"});
  const std::string told = program.readAll(kPatienceMs);
  EXPECT_EQ(program.waitForExit(kPatienceMs), 1);
  EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1) << told;
  EXPECT_NE(told.find("no display"), std::string::npos) << told;
  EXPECT_NE(told.find("TEV_HOST=headless"), std::string::npos) << told;
}

}  // namespace
