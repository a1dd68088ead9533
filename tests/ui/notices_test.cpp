/*
 * Checks the message boxes and the press-any-key line by reading pixels and words at exact places.
 * A notice that stays up is read from page 0 after the call. One that is gone on return is read
 * from a screenshot, which the key script takes while the call waits for a key. The buffer pointer
 * ui::statusSave outlives a call, so what waitAnyKey does depends on the calls before it.
 */
#include "ui/notices.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/graphics/graphics.h"
#include "platform/text/cp866.h"
#include "support/temp_directory.h"
#include "toolkit_screen.h"

namespace {

using uitest::expectText;
using uitest::readShot;
using uitest::ToolkitScreen;

// A page-0 picture that any change would show.
void paintStripes(ToolkitScreen& m) {
  // Each row is the row above moved on by one colour, (0, 0) being 0 and (0, 1) being 1, so a
  // block put back one row off differs at every pixel.
  for (int y = 0; y < 350; ++y)
    for (int x = 0; x < 640; ++x) m.machine().video().page(0)[y][x] = static_cast<std::uint8_t>((x / 3 + y) % 16);
}

TEST(WaitNotice, GrownBoxWithItsTwoLines) {
  ToolkitScreen m;
  ui::showWaitNotice();
  EXPECT_EQ(m.pixel(0, 213, 170), 15);
  EXPECT_EQ(m.pixel(0, 425, 170), 15);
  EXPECT_EQ(m.pixel(0, 300, 162), 15);
  EXPECT_EQ(m.pixel(0, 300, 196), 15);
  EXPECT_EQ(m.pixel(0, 214, 163), 2);
  EXPECT_EQ(m.pixel(0, 424, 195), 2);
  EXPECT_EQ(m.pixel(0, 212, 170), 0);
  EXPECT_EQ(m.pixel(0, 426, 170), 0);
  // The 28 cells run from x 212 to 435, past both sides of the frame at 213 and 425. No single
  // background lies behind them, hence -1.
  expectText(m, 212, 171, text::cp866(u8"  Подождите, пожалуйста...  "), 15, -1);
  expectText(m, 212, 179, text::cp866(u8"  Тестирование:             "), 15, -1);
}

struct AnswerCase {
  const char* keys;
  const char* name;  // ASCII, for the test's name
  // 1 goes with Д and 0 with Н. On a Russian keyboard these letters share the keys of Latin L and
  // Y, so Y answers 0.
  int answer;
};

void PrintTo(const AnswerCase& c, std::ostream* out) { *out << c.name; }

class ConfirmQuit : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(ConfirmQuit, AnswersByKeyPositionAndPutsTheScreenBack) {
  support::TempDirectory dir;
  ToolkitScreen m(GetParam().keys);
  paintStripes(m);
  const auto before = m.page0();
  EXPECT_EQ(ui::confirmQuit(graphics::allocateImage(ui::quitQuestionImageSize())), GetParam().answer);
  EXPECT_EQ(m.differenceFrom(before), "");
}

// Keys that are no answer come first in some scripts: if Esc, Enter or Space ended the question
// with 0, the first case could not return 1.
INSTANTIATE_TEST_SUITE_P(Keys, ConfirmQuit,
                         ::testing::Values(AnswerCase{"Esc Enter Space L", "L after Esc, Enter, Space", 1},
                                           AnswerCase{"Enter Y", "Y after Enter", 0}, AnswerCase{"Д", "capital De", 1},
                                           AnswerCase{"Н", "capital En", 0},
                                           AnswerCase{"Esc д", "small de after Esc", 1},
                                           AnswerCase{"н", "small en", 0}));

TEST(ConfirmQuitScreen, LightRedBoxWithTheQuestion) {
  support::TempDirectory dir;
  ToolkitScreen m("shot:question.png Y");
  ui::confirmQuit(graphics::allocateImage(ui::quitQuestionImageSize()));
  const auto shot = readShot("question.png");
  EXPECT_EQ(shot.at(214, 161), 15);
  EXPECT_EQ(shot.at(424, 189), 15);
  EXPECT_EQ(shot.at(215, 162), 12);
  EXPECT_EQ(shot.at(423, 188), 12);
  expectText(shot, 216, 171, text::cp866(u8"  Закончить работу(Д/Н)?  "), 15, 12);
}

TEST(WaitAnyKey, FirstCallOnlyAllocatesItsBuffer) {
  ToolkitScreen m;  // no key to give: a wait would end the run
  paintStripes(m);
  const auto before = m.page0();
  ui::waitAnyKey();
  EXPECT_TRUE(ui::statusSave);
  EXPECT_EQ(m.differenceFrom(before), "");
}

TEST(WaitAnyKey, LaterCallsShowTheLineWaitAndPutTheStatusLineBack) {
  support::TempDirectory dir;
  ToolkitScreen m("shot:line.png Enter");
  paintStripes(m);
  const auto before = m.page0();
  // Uses up the call that merely allocates the buffer; the next one draws the line and takes the
  // Enter.
  ui::waitAnyKey();
  ui::waitAnyKey();
  EXPECT_EQ(m.differenceFrom(before), "");
  const auto shot = readShot("line.png");
  EXPECT_EQ(shot.at(0, 336), 3);
  EXPECT_EQ(shot.at(639, 349), 3);
  EXPECT_EQ(shot.at(0, 335), before[335 * 640]);
  expectText(shot, 160, 339, text::cp866(u8"Для продолжения нажмите любую клавишу..."), 0, 3);
}

TEST(WaitAnyKey, WithoutItsBufferNeverWaits) {
  ToolkitScreen m;
  // Fails the next allocation. The pointer then stays null, so the following call tries to
  // allocate again instead of waiting, and the failure has to be armed anew for it.
  m.machine().memory().failAllocationAt(1);
  ui::waitAnyKey();
  EXPECT_FALSE(ui::statusSave);
  m.machine().memory().failAllocationAt(1);
  ui::waitAnyKey();  // tries again and returns at once
  EXPECT_FALSE(ui::statusSave);
  ui::waitAnyKey();  // now allocated
  EXPECT_TRUE(ui::statusSave);
}

TEST(StartHint, BlueBoxUntilAKeyThenWorkAreaGrey) {
  support::TempDirectory dir;
  ToolkitScreen m("shot:hint.png Enter");
  // Allocates the status line buffer beforehand, so that the hint stays up with the press-any-key
  // line until Enter.
  ui::waitAnyKey();
  ui::showStartHint();
  const auto shot = readShot("hint.png");
  EXPECT_EQ(shot.at(193, 154), 15);
  EXPECT_EQ(shot.at(445, 203), 15);
  EXPECT_EQ(shot.at(194, 155), 1);
  EXPECT_EQ(shot.at(444, 202), 1);
  EXPECT_EQ(shot.at(192, 160), 0);
  expectText(shot, 197, 161, text::cp866(u8"Для начала работы надо выбрать"), 15, 1);
  expectText(shot, 197, 175, text::cp866(u8"пункт меню \"Случай \" или    "), 15, 1);
  expectText(shot, 197, 189, text::cp866(u8"нажать <ALT+C>                "), 15, 1);
  EXPECT_EQ(shot.at(0, 336), 3);  // the press-any-key line
  EXPECT_TRUE(m.allOf(190, 154, 450, 203, 8));
  EXPECT_EQ(m.pixel(0, 189, 160), 0);
}

}  // namespace
