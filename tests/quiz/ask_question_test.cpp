// Asking the four kinds of question: rows, pictures, verdicts, the answer column and counts.
#include <gtest/gtest.h>

#include "platform/text/cp866.h"
#include "quiz/quiz_state.h"
#include "quiz_fixture.h"

namespace {

using namespace quiztest;

// y grows upwards here: row 0, the top row, has its text at 279, and row 17 at 279 - 14 * 17 = 41.
// Direct reads through machine().pixel() count y from the top instead.
constexpr int textY(int row) { return 279 - 14 * row; }
// The middle of a row of the question area, clear of text at x = 300.
constexpr int middleOf(int row) { return 286 - 14 * row; }

const auto kRight = text::cp866(u8"ОТВЕТ ВЕРНЫЙ!");
// The H and E are Latin letters, whose CP866 codes differ from those of the Cyrillic letters they
// resemble.
const auto kWrong = text::cp866(u8"ОТВЕТ HEВЕРНЫЙ!");

// Takes one sample from each of the 18 rows, so the index is the row. A question's rows give its
// back colour and an empty row gives 7.
std::vector<int> rowColours(const QuizRun& q) {
  std::vector<int> colours;
  for (int row = 0; row < 18; ++row) colours.push_back(q.at(300, middleOf(row)));
  return colours;
}

TEST(Asking, ShortQuestionsShareTheAreaUntilTheNextDoesNotFit) {
  // The first three take 5 + 6 + 7 = 18 rows, which fills the area exactly. Even the single row of
  // the fourth no longer fits.
  const Bytes base =
      questionBase({numericRows(5, 1), numericRows(6, 2), numericRows(7, 5), numericRows(1, 6)}, {1, 2, 3, 4});
  const Bytes list = caseList({1, 2, 3, 4});
  {
    // For each question Enter answers with the empty field and Space passes the key wait that
    // follows. A run whose script is used up returns 124, with the screen left as it was at that
    // moment.
    QuizRun q("Enter Space Enter Space Enter Space");  // ends at the fourth question's field
    EXPECT_EQ(q.run(base, list), 124);
    // The whole area was cleared and the fourth question began again in row 0.
    std::vector<int> fourth(18, 7);
    fourth[0] = 6;
    EXPECT_EQ(rowColours(q), fourth);
  }
  // Without the last Space the run stops at the third question's key wait, with all three
  // questions still on screen.
  QuizRun q("Enter Space Enter Space Enter");
  EXPECT_EQ(q.run(base, list), 124);
  const std::vector<int> three = {1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 5, 5, 5, 5, 5, 5, 5};
  EXPECT_EQ(rowColours(q), three);
}

TEST(Asking, APictureQuestionStartsAtTheTopAndIsClearedAfterItsKeyWait) {
  QuizRun q("Enter Space Enter");
  Record pictured = numericRows(2, 2);
  pictured.picture(q.solidPicture(40, 20, 12)).set("pictureX", 100).set("pictureY", 10);
  // Three rows and two would fit together, so it is the picture that makes the second question
  // start at the top.
  const Bytes base = questionBase({numericRows(3, 1), pictured, numericRows(1, 5)}, {1, 2, 3});
  EXPECT_EQ(q.run(base, caseList({1, 2, 3})), 124);  // at the picture question's key wait
  // Its top-left corner 100 pixels right of the text and 10 below the question's top.
  EXPECT_EQ(q.machine().pixel(0, 116, 66), 12);
  EXPECT_EQ(q.machine().pixel(0, 155, 85), 12);
  EXPECT_NE(q.machine().pixel(0, 115, 66), 12);
  EXPECT_NE(q.machine().pixel(0, 116, 65), 12);
  EXPECT_NE(q.machine().pixel(0, 156, 85), 12);
  EXPECT_NE(q.machine().pixel(0, 155, 86), 12);
  EXPECT_EQ(rowColours(q)[0], 2);
  EXPECT_EQ(rowColours(q)[2], 7) << "the first question was cleared";

  QuizRun next("Enter Space Enter Space");  // at the next question's field
  // Called for its effect on this run, which needs the picture too. The returned value is dropped
  // because the record in base already has it from the first run.
  next.solidPicture(40, 20, 12);
  EXPECT_EQ(next.run(base, caseList({1, 2, 3})), 124);
  std::vector<int> rows(18, 7);
  rows[0] = 5;
  EXPECT_EQ(rowColours(next), rows);
  EXPECT_EQ(next.machine().pixel(0, 155, 85), 7) << "the picture cleared";
}

TEST(Asking, AfterAPictureOrderQuestionTheNextBeginsInRowOne) {
  // 1 names the only item, which is right, and Space passes the key wait.
  QuizRun q("1 Enter Space");
  Record order(format::OrderQuestion);
  order.text({"head", "   item"}).set("headLines", 1).set("itemCount", 1).set("order", 1).set("itemLines", 1);
  order.setPosition("labelPos", 0, 0, 2).set("backColor", 2).picture(q.solidPicture(8, 8, 12));
  EXPECT_EQ(q.run(questionBase({order, numericRows(1, 5)}, {1, 2}), caseList({1, 2})), 124);
  // Row 0 stays empty, unlike after the numeric picture question above, where the next question
  // began in row 0.
  EXPECT_EQ(rowColours(q)[0], 7);
  EXPECT_EQ(rowColours(q)[1], 5);
  EXPECT_EQ(rowColours(q)[2], 7);
}

// Positions are a column counted from 0 and a line counted from 1, the head included. Blank 0 at
// (5, 2) is therefore the first underscore of "   a ___", which is drawn in row 1.
Record twoBlanks() {
  Record r(format::BlankQuestion);
  r.text({"Fill in:", "   a ___", "   b ___"}).set("headLines", 1).set("headColor", 4).set("bodyLines", 2);
  r.set("bodyColor", 0).set("blankCount", 2).set("expected", 12, 0).set("expected", 34, 1);
  r.setPosition("blankPos", 0, 5, 2).setPosition("blankPos", 1, 5, 3);
  r.set("labelCount", 2).setPosition("labelPos", 0, 0, 2).setPosition("labelPos", 1, 0, 3).set("labelColor", 1);
  return r.set("backColor", 7);
}

TEST(Asking, BlanksAreAskedUntilRightAndEveryTryCounts) {
  const Bytes base = questionBase({twoBlanks()}, {1});
  // Text starts at x = 16 and a character is 8 wide, so column 5 is at 56.
  const int markX = 16 + 8 * 5;
  {
    QuizRun q("1 1 Enter");  // ends at the key wait after the wrong number
    EXPECT_EQ(q.run(base, caseList({1})), 124);
    EXPECT_TRUE(q.textAt(141, 19, kWrong.view(), 12));
    // The mark is in yellow, 14, while its blank is being asked.
    EXPECT_TRUE(q.textAt(markX, textY(1), "?", 14));
    EXPECT_TRUE(q.textAt(16, textY(0), "Fill in:", 4));
    EXPECT_TRUE(q.textAt(16, textY(1), "1.", 1));
    EXPECT_TRUE(q.textAt(16, textY(2), "2.", 1));
  }
  // A wrong number is followed by a key wait, hence the Space, and then the same blank is asked
  // again. A right number goes straight on to the next blank.
  QuizRun q("1 1 Enter Space 1 2 Enter 3 4 Enter");
  EXPECT_EQ(q.run(base, caseList({1})), 124);  // at the command key wait
  // The tries are 11, 12 and 34: three asked, two right.
  EXPECT_EQ(quiz::run.askedCount, 3);
  EXPECT_EQ(quiz::run.rightCount, 2);
  EXPECT_TRUE(q.textAt(markX, textY(1), "?", 0)) << "an answered blank's mark in the body colour";
  EXPECT_TRUE(q.textAt(markX, textY(2), "?", 0));
  // The right answers stand in the column at x = 560, each level with the row of its blank.
  EXPECT_TRUE(q.textAt(560, textY(1), "12", 15));
  EXPECT_TRUE(q.textAt(560, textY(2), "34", 15));
  EXPECT_TRUE(q.textAt(141, 19, kRight.view(), 15));
  EXPECT_TRUE(q.textAt(8, 0, text::cp866(u8"F10 - Меню").view(), 15)) << "the key line waits in white";
}

TEST(Asking, ARealAnswerMustEqualTheRightValueExactly) {
  struct Case {
    const char* keys;
    bool right;
  };
  // 2.50 is the same number as 2.5. A comma is not taken by the field, so "2 , 5" is read as 25.
  const Case cases[] = {{"2 . 5", true}, {"2 . 5 0", true}, {"2 . 4 9", false}, {"2 , 5", false}};
  Record numeric = numericRows(1, 7);
  numeric.setReal("rightValue", 2.5);
  for (const Case& c : cases) {
    QuizRun q(std::string(c.keys) + " Enter");
    EXPECT_EQ(q.run(questionBase({numeric}, {1}), caseList({1})), 124);
    EXPECT_EQ(quiz::run.rightCount, c.right ? 1 : 0) << c.keys;
    EXPECT_EQ(quiz::run.askedCount, 1);
    // The column shows the right value with two decimals, whatever was typed: after 2.49 it still
    // reads 2.50.
    EXPECT_TRUE(q.textAt(560, 279, "2.50", 15)) << c.keys;
    EXPECT_TRUE(c.right ? q.textAt(141, 19, kRight.view(), 15) : q.textAt(141, 19, kWrong.view(), 12)) << c.keys;
  }
}

TEST(Asking, YesNoStatementsAreTheLinesWithAQuestionMark) {
  Record none(format::YesNoQuestion);
  none.text({"Head", "no mark here", "nor here"}).set("headLines", 1).set("backColor", 7);
  {
    // With no statement found the question goes straight to the command key wait, and nothing is
    // counted.
    QuizRun q("");  // ends at the command key wait: nothing was asked
    EXPECT_EQ(q.run(questionBase({none}, {1}), caseList({1})), 124);
    EXPECT_EQ(quiz::run.askedCount, 0);
    EXPECT_TRUE(q.textAt(8, 0, text::cp866(u8"F10").view(), 15));
  }
  Record statements(format::YesNoQuestion);
  statements.text({"Head", "first?", "between", "second?"}).set("headLines", 1).set("statementColor", 1);
  // The index counts statements, not lines: "second?" is in row 3 but has index 1. 1 stands for Да
  // and 0 for Нет.
  statements.set("expected", 1, 0).set("expected", 0, 1).set("backColor", 7);
  const Bytes base = questionBase({statements}, {1});
  {
    QuizRun q("Space");  // ends at the first statement's choice
    EXPECT_EQ(q.run(base, caseList({1})), 124);
    EXPECT_TRUE(q.textAt(16, textY(1), "first?", 1));
    // Text is drawn only as far as the statement being asked. Seven above textY(2) is the middle
    // of row 2.
    for (int x = 16; x < 200; ++x) ASSERT_EQ(q.at(x, textY(2) + 7), 7) << "later lines wait for the answer";
  }
  // The first key only wakes the chooser, which then stands on Да, so Space Enter answers Да.
  QuizRun q("Space Enter Space Enter");  // Да twice: the first right, the second wrong
  EXPECT_EQ(q.run(base, caseList({1})), 124);
  EXPECT_EQ(quiz::run.askedCount, 2);
  EXPECT_EQ(quiz::run.rightCount, 1);
  EXPECT_TRUE(q.textAt(560, textY(1), text::cp866(u8"Да").view(), 15));
  // The column shows the expected answer, Нет, and not the Да that was given.
  EXPECT_TRUE(q.textAt(560, textY(3), text::cp866(u8"Нет").view(), 15));
  EXPECT_TRUE(q.textAt(16, textY(2), "between", 1));
  EXPECT_TRUE(q.textAt(141, 19, kWrong.view(), 12));
}

// Items 1 (two lines), 2 and 3 (one line each), in the right order 2, 1, 3.
Record orderExample() {
  Record r(format::OrderQuestion);
  r.text({"Put in order:", "   one-a", "   one-b", "   two", "   three"});
  r.set("headLines", 1).set("headColor", 4).set("itemCount", 3).set("itemColor", 0).set("labelColor", 1);
  // Indexed by place, with item numbers as values: item 2 comes first. itemLines and labelPos
  // below are indexed by item instead.
  r.set("order", 2, 0).set("order", 1, 1).set("order", 3, 2);
  r.set("itemLines", 2, 0).set("itemLines", 1, 1).set("itemLines", 1, 2);
  r.setPosition("labelPos", 0, 0, 2).setPosition("labelPos", 1, 0, 4).setPosition("labelPos", 2, 0, 5);
  return r.set("backColor", 7);
}

const auto kSeparator = text::cp866(u8"<---------------->");

// Only the first line of an item has a label, so the second line of item 1 is listed with nullptr.
struct Row {
  int row;
  const char* label;  // nullptr: none
  const char* text;
};

void expectRows(const QuizRun& q, const std::vector<Row>& rows) {
  for (const Row& r : rows) {
    // The item lines begin with three spaces, so their visible text starts 3 * 8 = 24 pixels right
    // of the label.
    EXPECT_TRUE(q.textAt(16 + 24, textY(r.row), r.text, 0)) << "row " << r.row;
    if (r.label) {
      EXPECT_TRUE(q.textAt(16, textY(r.row), r.label, 1)) << "row " << r.row;
    }
  }
}

TEST(Asking, OrderItemsMoveUpUnderTheHeadAsTheyAreNamed) {
  const Bytes base = questionBase({orderExample()}, {1});
  // Before any right answer the head is in row 0, row 1 is empty, the separator is in row 2 and
  // the items follow from row 3 in the order of the text.
  const std::vector<Row> asRead = {{3, "1.", "one-a"}, {4, nullptr, "one-b"}, {5, "2.", "two"}, {6, "3.", "three"}};
  {
    QuizRun q("3 Enter");  // a wrong number: ends at the key wait after the verdict
    EXPECT_EQ(q.run(base, caseList({1})), 124);
    EXPECT_TRUE(q.textAt(16, textY(0), "Put in order:", 4));
    EXPECT_TRUE(q.textAt(16, textY(2), kSeparator.view(), 4));
    expectRows(q, asRead);
    EXPECT_TRUE(q.textAt(141, 19, kWrong.view(), 12));
  }
  {
    QuizRun q("3 Enter Space 2 Enter");  // nothing moved by the wrong number; then item 2
    EXPECT_EQ(q.run(base, caseList({1})), 124);
    // Item 2 goes to row 1, under the head. An empty row and the separator follow it, then the
    // items not yet named, in their old order.
    expectRows(q, {{1, "2.", "two"}, {4, "1.", "one-a"}, {5, nullptr, "one-b"}, {6, "3.", "three"}});
    EXPECT_TRUE(q.textAt(16, textY(3), kSeparator.view(), 4));
    for (int x = 16; x < 300; ++x) ASSERT_EQ(q.at(x, textY(2) + 7), 7) << "row 2 empty";
    EXPECT_EQ(quiz::run.askedCount, 3) << "two answers, and the third asked now";
    EXPECT_EQ(quiz::run.rightCount, 1);
  }
  {
    QuizRun q("2 Enter 1 Enter");
    EXPECT_EQ(q.run(base, caseList({1})), 124);
    expectRows(q, {{1, "2.", "two"}, {2, "1.", "one-a"}, {3, nullptr, "one-b"}, {6, "3.", "three"}});
    // The separator moves down by the height of each item placed: from row 2 to 3 after the one
    // line of item 2, then to 5 after the two lines of item 1.
    EXPECT_TRUE(q.textAt(16, textY(5), kSeparator.view(), 4));
  }
  QuizRun q("2 Enter 1 Enter 3 Enter");
  EXPECT_EQ(q.run(base, caseList({1})), 124);
  expectRows(q, {{1, "2.", "two"}, {2, "1.", "one-a"}, {3, nullptr, "one-b"}, {4, "3.", "three"}});
  // The last item adds one line more, 5 + 1 = 6, and nothing is left below the separator.
  EXPECT_TRUE(q.textAt(16, textY(6), kSeparator.view(), 4));
  EXPECT_EQ(quiz::run.rightCount, 3);
  EXPECT_EQ(quiz::run.rowOffset, 8) << "seven rows and one more";
}

TEST(Asking, QuestionsThatCannotBeReadArePassedOverUncounted) {
  Record damaged = numericRows(1, 2);
  // The record is otherwise a good one-row question; the line count alone makes it unreadable.
  damaged.set("lineCount", 25);
  QuizRun q("Enter Space");  // the one readable question, then the result window
  // The list names the damaged question twice and a number 9 that the base does not have. Only
  // question 2 can be asked.
  EXPECT_EQ(q.run(questionBase({damaged, numericRows(1, 5)}, {1, 2}), caseList({1, 9, 2, 1})), 124);
  EXPECT_EQ(quiz::run.askedCount, 1);
  EXPECT_EQ(q.at(201, 141), 9) << "the result window";
  // It stands in row 0, so the damaged question before it took up no row.
  EXPECT_EQ(rowColours(q)[0], 5);
}

}  // namespace
