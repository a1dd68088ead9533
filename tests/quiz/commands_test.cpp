// The command keys after a question, the menu bar with its pull-down menu, the result window.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/machine/dos.h"
#include "platform/pcx/toolkit.h"
#include "platform/text/cp866.h"
#include "platform/ygraphics/ygraphics.h"
#include "quiz/pull_down_menu.h"
#include "quiz/quiz_state.h"
#include "quiz/test_result.h"
#include "quiz/test_screen.h"
#include "quiz_fixture.h"

namespace {

using namespace quiztest;

// Found at (8, 0), in white 15 while a command key is awaited and in black 0 once the run has gone
// on.
const auto kKeyLine = text::cp866(u8"F10 - Меню  F2 - Результат  F3 - Выход в TEV  Esc - Выход в DOS");

// One numeric question, right answer 0, asked twice.
struct TwoQuestions {
  // One empty text line on background 7. The fields left unset stay zero, which is what makes 0
  // the right answer.
  Bytes base = questionBase({numericRows(1, 7)}, {1});
  Bytes list = caseList({1, 1});
};

// Page 0 as the run leaves it at the first question's command key wait, with more keys.
std::vector<std::uint8_t> pageAtCommandWait(const std::string& keys, int expectedExit = 124) {
  TwoQuestions t;
  QuizRun q("Enter " + keys);
  EXPECT_EQ(q.run(t.base, t.list), expectedExit) << keys;
  // A failed check here doesn't stop the helper, so the caller still gets a page to compare.
  EXPECT_TRUE(q.textAt(8, 0, kKeyLine.view(), 15)) << keys << ": the key line waits in white";
  return q.page0();
}

TEST(Commands, APlainKeyGoesOnWithTheKeyLineBlackAgain) {
  TwoQuestions t;
  QuizRun q("Enter Space");
  // The script ends before the second answer, yet askedCount is 2: a numeric question counts once
  // its field waits.
  EXPECT_EQ(q.run(t.base, t.list), 124);  // at the second question's field
  EXPECT_TRUE(q.textAt(8, 0, kKeyLine.view(), 0));
  EXPECT_EQ(quiz::run.askedCount, 2);
}

// The blanks expect 1 and 2 and lie at column 2 of rows 1 and 2.
Record twoShortBlanks() {
  Record r(format::BlankQuestion);
  r.text({"a ___", "b ___"}).set("bodyLines", 2).set("blankCount", 2).set("expected", 1, 0).set("expected", 2, 1);
  r.setPosition("blankPos", 0, 2, 1).setPosition("blankPos", 1, 2, 2);
  return r.set("backColor", 7);
}

TEST(Commands, TheResultSoFarShowsItsCountsAndPutsTheScreenBack) {
  const Bytes base = questionBase({twoShortBlanks()}, {1});
  // The 3 is wrong for the first blank, so Space leaves the verdict and the blank is asked again.
  // Then 1 and 2 are right, and 2 of 3 gives the 66.7% below.
  const std::string answers = "3 Enter Space 1 Enter 2 Enter";  // 3 answers, 2 right
  std::vector<std::uint8_t> before;
  {
    // Each run sits in its own scope because QuizRun changes TEV_RESULTS for the whole process and
    // its destructor puts the old value back.
    QuizRun q(answers);
    EXPECT_EQ(q.run(base, caseList({1, 1})), 124);
    before = q.page0();
  }
  {
    QuizRun q(answers + " F2");
    EXPECT_EQ(q.run(base, caseList({1, 1})), 124);
    // Y grows upwards here, so the lines at 182, 168 and 154 stand below one another, 14 rows
    // apart.
    EXPECT_EQ(q.at(200, 140), 9);
    EXPECT_EQ(q.at(472, 210), 9);
    EXPECT_EQ(q.at(203, 142), 15);
    EXPECT_TRUE(q.textAt(200, 182, text::cp866(u8"  Задано вопросов:        3").view(), 0));
    EXPECT_TRUE(q.textAt(200, 168, text::cp866(u8"  Верных ответов:         2").view(), 0));
    EXPECT_TRUE(q.textAt(200, 154, text::cp866(u8"  Процент верных ответов: 66.7%").view(), 0));
  }
  QuizRun q(answers + " F2 Space");
  EXPECT_EQ(q.run(base, caseList({1, 1})), 124);  // still waiting for a command key
  EXPECT_EQ(q.page0(), before);
  EXPECT_TRUE(q.textAt(8, 0, kKeyLine.view(), 15));
}

TEST(Commands, MenuItemsEndTheRunWithTheirCodes) {
  struct Case {
    const char* keys;
    int exitCode;
  };
  // The items are the result, exit to TEV (10) and exit to DOS (0). Up from the first wraps to the
  // last. Four Downs go round the three items to the second. In the last case one Esc closes the
  // menu, one leaves the bar, and the third is the Esc command itself.
  const Case cases[] = {
      {"F10 Enter Down Enter", 10},
      {"F10 Enter Up Enter", 0},
      {"F10 Enter Down Down Enter", 0},
      {"F10 Enter Down Down Down Down Enter", 10},
      {"F10 Esc F3", 10},
      {"F10 Enter Esc Esc Esc", 0},
  };
  for (const Case& c : cases) {
    TwoQuestions t;
    QuizRun q(std::string("Enter ") + c.keys);
    EXPECT_EQ(q.run(t.base, t.list), c.exitCode) << c.keys;
    EXPECT_EQ(q.machine().machine().video().mode(), machine::VideoMode::Text) << c.keys;
  }
}

TEST(Commands, LeftMenusPutTheScreenBackAsItWas) {
  // With no extra keys this is the reference page; the others are compared with it byte for byte.
  const auto waiting = pageAtCommandWait("");
  EXPECT_EQ(pageAtCommandWait("F10 Esc"), waiting);
  EXPECT_EQ(pageAtCommandWait("F10 Enter Esc Esc"), waiting);
  EXPECT_EQ(pageAtCommandWait("F10 Enter Down Up Esc Esc"), waiting);
  EXPECT_EQ(pageAtCommandWait("F10 Enter Enter Space"), waiting) << "the result item, then back";
}

TEST(Commands, TheMenuBarHighlightsItsTitleAndTheMenuItsCurrentItem) {
  TwoQuestions t;
  {
    QuizRun q("Enter F10");
    EXPECT_EQ(q.run(t.base, t.list), 124);
    EXPECT_EQ(q.at(8, 336), 15);
    EXPECT_EQ(q.at(81, 349), 15);
    // Column 82 is the first one right of the bar, which ends at 81.
    EXPECT_EQ(q.at(82, 340), 3);
    EXPECT_TRUE(q.textAt(8, 336, text::cp866(u8"К").view(), 4));
    EXPECT_TRUE(q.textAt(16, 336, text::cp866(u8"онтроль").view(), 0));
  }
  {
    QuizRun q("Enter F10 Enter");
    EXPECT_EQ(q.run(t.base, t.list), 124);
    EXPECT_EQ(q.at(8, 265), 15) << "the menu's corners";
    EXPECT_EQ(q.at(112, 335), 15);
    EXPECT_EQ(q.at(11, 267), 0) << "its frame";
    EXPECT_EQ(q.at(109, 333), 0);
    // Exclusive-or with 7 turns the white ground 15 into 8 and the black text 0 into 7, and doing
    // it again restores both.
    EXPECT_EQ(q.at(100, 310), 15 ^ 7) << "the first item's bar, by exclusive-or";
    EXPECT_TRUE(q.textAt(16, 307, text::cp866(u8"Результат").view(), 0 ^ 7));
    EXPECT_TRUE(q.textAt(16, 293, text::cp866(u8"Выход в TEV").view(), 0));
    EXPECT_TRUE(q.textAt(16, 279, text::cp866(u8"Выход в DOS").view(), 0));
  }
  QuizRun q("Enter F10 Enter Up");
  EXPECT_EQ(q.run(t.base, t.list), 124);
  EXPECT_EQ(q.at(100, 310), 15) << "the bar left the first item";
  EXPECT_EQ(q.at(100, 282), 15 ^ 7) << "and wrapped to the last";
  EXPECT_TRUE(q.textAt(16, 279, text::cp866(u8"Выход в DOS").view(), 0 ^ 7));
}

TEST(Commands, SnapshotsLastOnlyWhileTheirWindowIsOpen) {
  // Down and Esc go to the menu, Space to the result window. No test program runs here, so the
  // screen, font and display type are set up by hand first.
  QuizRun q("Down Esc Space");
  ygraphics::open();
  quiz::installFont();
  quiz::drawTestScreen();
  pcx::selectDisplayType(pcx::kEga640x350);
  const char* texts[] = {"one", "two"};
  quiz::PullDownMenu menu;
  menu.create(8, 265, texts, 2, 0, 15, 0, 1);
  // The size follows from the texts: 3 letters plus 2 columns of 8, and 2 items plus 2 rows of 14.
  // The real menu, with 11 letters and 3 items, ends at 112 and 335 by the same sums.
  EXPECT_EQ(menu.right, 8 + 8 * 5);
  EXPECT_EQ(menu.top, 265 + 14 * 4);
  menu.draw();
  EXPECT_TRUE(dos::resolve("menu.tmp").has_value());
  EXPECT_EQ(menu.run(), 0);
  EXPECT_FALSE(dos::resolve("menu.tmp").has_value());
  quiz::showTestResult();
  EXPECT_FALSE(dos::resolve("rezult.tmp").has_value());
  // Page 1 is the reference, so it must hold the test screen as it was before the menu and window
  // were drawn on page 0.
  EXPECT_EQ(q.page0(), [&] {
    const auto& layout = q.machine().machine().video().page(1);
    return std::vector<std::uint8_t>(&layout[0][0], &layout[0][0] + sizeof layout);
  }()) << "both put back what they covered";
}

}  // namespace
