/*
 * Checks how the headless machine plays a script of keys, waits and screenshots against its
 * simulated clock. A key after a wait is timed and arrives in the keyboard buffer by itself, while
 * other keys are handed out only to blocking reads. Shots are held until the next blocking read,
 * the next timed key or the end of the run. Once the script is used up, a further blocking read or
 * sixty seconds without one end the run by throwing RunEnded.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/machine/dos.h"
#include "support/headless_machine.h"
#include "support/png_reader.h"
#include "support/temp_directory.h"

namespace {

namespace scan = machine::scan;

TEST(HeadlessHost, UntimedKeysGoToTheNextBlockingReadOnly) {
  support::HeadlessMachine m("Enter Esc");
  auto& keyboard = m.machine().keyboard();
  EXPECT_FALSE(keyboard.keyAvailable());  // polls do not see untimed keys
  keyboard.discardWaiting();              // and discards cannot lose them
  const std::uint64_t before = m.machine().clock();
  EXPECT_EQ(keyboard.readKey().scanCode, scan::Enter);
  EXPECT_EQ(m.machine().clock(), before);  // no time passes for an untimed key
  EXPECT_EQ(keyboard.readKey().scanCode, scan::Esc);
}

TEST(HeadlessHost, TimedKeyLiesInTheBufferFromItsTimeOn) {
  support::HeadlessMachine m("wait:100 F7");
  auto& keyboard = m.machine().keyboard();
  // The two advances stop on either side of the key's time, at 99 and 101 ms.
  m.advanceMs(99);
  EXPECT_FALSE(keyboard.keyAvailable());
  m.advanceMs(2);
  ASSERT_TRUE(keyboard.keyAvailable());
  EXPECT_EQ(keyboard.readKey().scanCode, scan::F7);
}

TEST(HeadlessHost, BlockingReadLetsTimeRunToAPendingTimedKey) {
  support::HeadlessMachine m("Enter wait:500 F8");
  auto& keyboard = m.machine().keyboard();
  keyboard.readKey();
  const std::uint64_t start = m.machine().clock();
  EXPECT_EQ(keyboard.readKey().scanCode, scan::F8);
  EXPECT_EQ(m.machine().clock() - start, host::clocksOfMs(500));
}

TEST(HeadlessHost, TimedKeyPressedWhileTheKeyboardIsMaskedWaitsForTheUnmask) {
  support::HeadlessMachine m("wait:10 Space");
  auto& machine = m.machine();
  // Port 0x21 is the PC's interrupt mask, and bit 1 holds back the keyboard's interrupt. The key
  // falls due at 10 ms while masked, and must be delivered late instead of lost.
  machine.out(0x21, 0x02);
  m.advanceMs(20);
  EXPECT_FALSE(machine.keyboard().keyAvailable());
  machine.out(0x21, 0x00);
  EXPECT_TRUE(machine.keyboard().keyAvailable());
}

TEST(HeadlessHost, ShotIsWrittenAtTheNextBlockingRead) {
  support::TempDirectory dir;
  support::HeadlessMachine m("shot:first.png Enter");
  auto& video = m.machine().video();
  video.setMode(machine::VideoMode::Graphics);
  // Pages are indexed by row and then column, while at() on the shot takes x first: this is the
  // bottom right corner.
  video.page(0)[349][639] = 12;
  video.page(1)[0][0] = 5;  // page 1 is not in the shot
  m.machine().keyboard().readKey();
  const auto shot = support::readScreenshot("first.png");
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->width, 640);
  EXPECT_EQ(shot->height, 350);
  EXPECT_EQ(shot->at(639, 349), 12);
  EXPECT_EQ(shot->at(0, 0), 0);
}

TEST(HeadlessHost, ShotIsWrittenJustBeforeTheNextTimedKeyWhenNoReadComes) {
  support::TempDirectory dir;
  support::HeadlessMachine m("shot:before.png wait:50 Esc");
  m.machine().video().page(0)[5][5] = 3;
  m.advanceMs(49);
  EXPECT_FALSE(std::filesystem::exists("before.png"));
  m.advanceMs(2);
  EXPECT_TRUE(std::filesystem::exists("before.png"));
  EXPECT_TRUE(m.machine().keyboard().keyAvailable());
}

TEST(HeadlessHost, ReadAfterTheScriptIsUsedUpEndsTheRunWith124) {
  support::TempDirectory dir;
  support::HeadlessMachine m("Enter");
  bool tornDown = false;
  m.machine().setTeardown([&](int) { tornDown = true; });
  dos::close(dos::create("temp1tmp3.t12"));
  // The path is resolved while the file still exists, so that its removal at the end of the run
  // can be checked afterwards.
  const auto snapshot = dos::resolve("temp1tmp3.t12");
  ASSERT_TRUE(snapshot);
  m.machine().keyboard().readKey();
  try {
    m.machine().keyboard().readKey();
    FAIL() << "the run went on";
  } catch (const support::RunEnded& ended) {
    EXPECT_EQ(ended.exitCode, 124);
  }
  EXPECT_TRUE(tornDown);
  EXPECT_FALSE(std::filesystem::exists(*snapshot));
}

TEST(HeadlessHost, SixtySecondsAfterTheScriptIsUsedUpEndTheRun) {
  support::HeadlessMachine m("wait:10 Esc");
  m.advanceMs(10);
  // This reaches 60,009 ms, past sixty seconds from the start, and the run still goes on: the
  // count begins at the last key, at 10 ms, so the end comes at 60,010.
  m.advanceMs(59999);
  EXPECT_THROW(m.advanceMs(2), support::RunEnded);
}

TEST(HeadlessHost, RunWithoutKeysEndsSixtySecondsAfterItsStart) {
  support::HeadlessMachine m;
  m.advanceMs(59999);
  EXPECT_THROW(m.advanceMs(2), support::RunEnded);
}

TEST(HeadlessHost, ShotsAfterTheLastKeyAreWrittenWhenTheSixtySecondsEndTheRun) {
  support::TempDirectory dir;
  support::HeadlessMachine m("wait:10 Esc shot:last.png");
  m.advanceMs(10);
  // Drawn after the last key and still expected in the shot, because the picture is taken when the
  // run ends and not when the key is pressed.
  m.machine().video().page(0)[2][3] = 9;
  m.advanceMs(59999);
  EXPECT_FALSE(std::filesystem::exists("last.png"));
  EXPECT_THROW(m.advanceMs(2), support::RunEnded);
  const auto shot = support::readScreenshot("last.png");
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->at(3, 2), 9);
}

}  // namespace
