#include "window_session.h"

#include <gtest/gtest.h>
#include <time.h>
#include <unistd.h>

namespace e2e {
namespace {

long long nowMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1000LL + now.tv_nsec / 1'000'000;
}

// Page pixels of the rectangle, inclusive, that are not in the colour.
int otherThan(const support::WindowPicture& p, int left, int top, int right, int bottom, int colour) {
  return (right - left + 1) * (bottom - top + 1) - p.countInPage(left, top, right, bottom, colour);
}

}  // namespace

bool WindowSession::toolsInstalled() { return support::XDisplay::toolsInstalled(); }

WindowSession::WindowSession() = default;

bool WindowSession::start(const std::vector<std::string>& argv, const std::vector<std::string>& env) {
  std::vector<std::string> environment = display_.environment();
  environment.push_back("SDL_VIDEODRIVER=x11");
  environment.insert(environment.end(), env.begin(), env.end());
  program_ =
      std::make_unique<support::ProgramProcess>(argv, environment, std::vector<std::string>{"TEV_HOST", "TEV_KEYS"});
  if (!program_->started()) return false;
  window_ = display_.waitForWindowOf(program_->pid()).value_or("");
  return !window_.empty();
}

bool WindowSession::step(const std::vector<std::string>& keys, const Screen& shown) {
  if (!keys.empty() && !display_.typeKeys(window_, keys)) return false;
  const long long deadline = nowMs() + kPatienceMs;
  do {
    if (auto picture = support::captureWindow(display_.name(), window_)) {
      last_ = std::move(*picture);
      if (shown(last_)) return true;
    }
    usleep(50'000);
  } while (nowMs() < deadline);
  return false;
}

Screen showing(std::vector<Place> places) {
  return [places](const support::WindowPicture& p) {
    for (const Place& place : places)
      if (!p.shows(place.x, place.y, place.colour)) return false;
    return true;
  };
}

Screen cellHighlighted(int cx, int n) {
  return
      [cx, n](const support::WindowPicture& p) { return p.countInPage(8 * cx, 337, 8 * (cx + n) - 1, 347, 15) > 20; };
}

namespace screens {

const Screen mainScreenWithHint = showing({{100, 100, 8}, {300, 158, 1}, {430, 170, 1}, {630, 343, 3}});
const Screen menuBar = showing({{100, 100, 8}, {300, 158, 8}, {430, 170, 8}, {20, 7, 3}});

Screen listCursorOn(int row) {
  return [row](const support::WindowPicture& p) {
    for (int r = 0; r < 5; ++r)
      if (!p.shows(600, 34 + 14 * r, r == row ? 7 : 8)) return false;
    return p.shows(300, 200, 8);
  };
}

// Message windows in light grey, the lower track pane's cyan.
const Screen replay = showing({{120, 130, 7}, {120, 200, 7}, {300, 250, 3}, {600, 250, 3}, {600, 343, 3}});
// The page area in light grey inside its white outline, the key line's cyan.
const Screen textPage = showing({{600, 320, 7}, {630, 343, 3}, {610, 343, 3}});
// The box in white under "Настройка", its first item highlighted in black.
const Screen settingsBox = showing({{365, 60, 15}, {320, 28, 0}, {320, 42, 15}});
// The test program's question and answer areas in light grey on its dark grey panel.
const Screen testQuestion = showing({{300, 250, 7}, {600, 250, 7}, {600, 5, 3}});
// The light red box of "Закончить работу(Д/Н)?".
const Screen quitQuestion = showing({{418, 165, 12}, {230, 185, 12}});

}  // namespace screens

void openTheMi8Replay(WindowSession& s) {
  using namespace screens;
  ASSERT_TRUE(s.step({}, mainScreenWithHint)) << "the main screen with the start hint";
  ASSERT_TRUE(s.step({"space"}, menuBar)) << "the menu bar";
  ASSERT_TRUE(s.step({"Return"}, listCursorOn(0))) << "the incident list";
  ASSERT_TRUE(s.step({"Next"}, listCursorOn(4))) << "PgDn: the last incident";
  ASSERT_TRUE(s.step({"Up"}, listCursorOn(3))) << "the Mi-8's incident";
  ASSERT_TRUE(s.step({"Return"}, replay)) << "its replay";
  // Step mode holds the replay at the next record with a message, long before the end of
  // the incident, whose notice would take the next key.
  ASSERT_TRUE(s.step({"F8"}, cellHighlighted(48, 3))) << "F8: \"Шаг\" highlighted";
}

void walkThroughASession(WindowSession& s) {
  using namespace screens;
  openTheMi8Replay(s);
  if (testing::Test::HasFatalFailure()) return;

  // F4: the altimeter in the left place, with more light grey in its face than the variometer.
  const int greyBefore = s.lastPicture().countInPage(5, 238, 123, 338, 7);
  ASSERT_TRUE(s.step({"F4"}, [greyBefore](const support::WindowPicture& p) {
    return p.countInPage(5, 238, 123, 338, 7) > greyBefore + 60;
  })) << "F4: the altimeter";

  ASSERT_TRUE(s.step({"F2"}, textPage)) << "F2: the first text data page";
  const auto numberOfPage1 = s.lastPicture();
  ASSERT_TRUE(s.step({"Next"}, [&numberOfPage1](const support::WindowPicture& p) {
    for (int y = 339; y <= 346; ++y)
      for (int x = 560; x <= 575; ++x)
        if (p.atPage(x, y) != numberOfPage1.atPage(x, y)) return true;
    return false;
  })) << "PgDn: the second page's number";
  ASSERT_TRUE(s.step({"Escape"}, replay)) << "Esc: back to the replay";

  ASSERT_TRUE(s.step({"F9"}, settingsBox)) << "F9: the settings box";
  EXPECT_TRUE(cellHighlighted(56, 9)(s.lastPicture())) << "\"Настройка\" highlighted";
  ASSERT_TRUE(s.step({"Escape"}, [](const support::WindowPicture& p) {
    return screens::replay(p) && !p.shows(365, 60, 15);
  })) << "Esc: the box closed";

  // The test program draws in this window; its answers appear in its answer column.
  ASSERT_TRUE(s.step({"r"}, testQuestion)) << "R: the test's first question";
  ASSERT_TRUE(s.step({"1", "0", "Return"}, [](const support::WindowPicture& p) {
    return otherThan(p, 554, 60, 632, 82, 7) > 10;
  })) << "the first blank's answer";
  ASSERT_TRUE(s.step({"6", "0", "Return"}, [](const support::WindowPicture& p) {
    return otherThan(p, 554, 83, 632, 100, 7) > 10;
  })) << "the second blank's answer";
  ASSERT_TRUE(s.step({"F3"}, replay)) << "F3: back to the replay";
  EXPECT_GT(s.lastPicture().countInPage(5, 238, 123, 338, 7), greyBefore + 60) << "the altimeter drawn from page 1";

  ASSERT_TRUE(s.step({"d"}, quitQuestion)) << "D: the quit question";
  ASSERT_TRUE(s.display().typeKeys(s.window(), {"l"})) << "Д";
}

}  // namespace e2e
