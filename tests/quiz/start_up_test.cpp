// Start-up checks, the screen layout, the exit codes and the end of the test.
#include <gtest/gtest.h>

#include "platform/text/cp866.h"
#include "quiz/quiz_state.h"
#include "quiz_fixture.h"

namespace {

using namespace quiztest;

bool textMode(QuizRun& q) { return q.machine().machine().video().mode() == machine::VideoMode::Text; }

TEST(StartUp, MissingFilesEndTheRunBeforeGraphicsWithTheirCheck) {
  struct Case {
    std::vector<std::string> arguments;
    const char* message;
  };
  const Case cases[] = {
      {{"tevquiz"}, "Assertion failure: 'tev_baza != NULL' on line 124 in file 'tevquiz'\n"},
      {{"tevquiz", "tevquiz.dat"}, "Assertion failure: 'tev_sc != NULL' on line 125 in file 'tevquiz'\n"},
      {{"tevquiz", "nosuch.dat", "list.cdf"}, "Assertion failure: 'tev_baza != NULL' on line 124 in file 'tevquiz'\n"},
      {{"tevquiz", "tevquiz.dat", "nosuch.cdf"}, "Assertion failure: 'tev_sc != NULL' on line 125 in file 'tevquiz'\n"},
  };
  for (const Case& c : cases) {
    QuizRun q("");
    // The length 2 is spelled out because a string made from the bare literal would stop at the
    // first zero byte and leave both files empty. Both files exist in each case, so the arguments
    // alone decide which check ends the run.
    q.dir().write("tevquiz.dat", std::string("\0\0", 2));
    q.dir().write("list.cdf", std::string("\0\0", 2));
    // GetCapturedStderr ends the capture as it hands over the text, so each pass has to start its
    // own before the run.
    testing::internal::CaptureStderr();
    EXPECT_EQ(q.runWithArguments(c.arguments), 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.message);
    EXPECT_TRUE(textMode(q));
    EXPECT_EQ(q.at(0, 0), 0) << "nothing was drawn";
  }
}

// Every area's state of a run is gone when the next run starts: the same screen and
// counts, and the second attempt is logged as the first was.
TEST(StartUp, ASecondRunInTheSameProcessGoesAsTheFirst) {
  std::vector<std::uint8_t> pages[2];
  // q is destroyed at the end of each pass, so what could reach the second run is state held in
  // the process's globals. The page is copied out while q still lives.
  for (auto& page : pages) {
    QuizRun q("Enter Space Space");
    EXPECT_EQ(q.run(questionBase({numericRows(1, 7)}, {1}), caseList({1})), 10);
    EXPECT_EQ(q.results().size(), 1u);
    page = q.page0();
  }
  EXPECT_TRUE(pages[1] == pages[0]);
}

TEST(StartUp, PictureBufferNotAllocatedEndsTheRunAfterGraphicsWereOn) {
  QuizRun q("");
  q.machine().machine().memory().failAllocationAt(1);
  testing::internal::CaptureStderr();
  // The vector type is written out because a bare {} would fit the Bytes overload of questionBase
  // as well and make the call ambiguous.
  EXPECT_EQ(q.run(questionBase(std::vector<Record>{}, {}), caseList({})), 1);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Assertion failure: 'buff_pcx != NULL' on line 144 in file 'tevquiz'\n");
  EXPECT_TRUE(textMode(q));
  EXPECT_EQ(q.at(0, 0), 3) << "the layout was drawn";
}

TEST(StartUp, LayoutStandsOnBothPagesAtItsCoordinates) {
  QuizRun q("");  // ends at the first question's answer field
  EXPECT_EQ(q.run(questionBase({numericRows(1, 7)}, {1}), caseList({1})), 124);
  struct Pixel {
    int x, y, colour;
  };
  // Several points sit on either side of an edge, so a shift by one pixel fails: (1, 15) is 8 but
  // (1, 14) just below it is 3, and (638, 335) is 8 but (639, 335) beside it is 3.
  const Pixel pixels[] = {
      {0, 0, 3},     {639, 349, 3}, {0, 200, 3},    {1, 15, 8},     {638, 335, 8}, {1, 14, 3},
      {639, 335, 3}, {6, 39, 15},   {550, 331, 15}, {300, 331, 15}, {552, 39, 15}, {633, 331, 15},
      {6, 18, 15},   {633, 37, 15}, {8, 40, 7},     {549, 329, 7},  {554, 40, 7},  {632, 329, 7},
      {8, 19, 7},    {632, 35, 7},  {551, 200, 8},  {7, 38, 8},     {634, 200, 8},
  };
  // at() reads page 0 alone, so the pixel is fetched here with its page; 349 - y turns the upward
  // y into a row from the top, y 335 into row 14.
  for (int page = 0; page < 2; ++page)
    for (const Pixel& p : pixels)
      EXPECT_EQ(q.machine().pixel(page, p.x, 349 - p.y), p.colour) << "page " << page << " at " << p.x << ", " << p.y;

  EXPECT_TRUE(q.textAt(560, 316, text::cp866(u8"Верный").view(), 15));
  EXPECT_TRUE(q.textAt(560, 302, text::cp866(u8"Ответ:").view(), 15));
  EXPECT_TRUE(q.textAt(234, 316, text::cp866(u8"Вопросы:").view(), 15));
  EXPECT_TRUE(q.textAt(13, 19, text::cp866(u8"Введите ответ:").view(), 15));
  EXPECT_TRUE(
      q.textAt(8, 0, text::cp866(u8"F10 - Меню  F2 - Результат  F3 - Выход в TEV  Esc - Выход в DOS").view(), 0));
  EXPECT_TRUE(q.textAt(8, 336, text::cp866(u8"К").view(), 4));
  EXPECT_TRUE(q.textAt(16, 336, text::cp866(u8"онтроль").view(), 0));
  // The shadows: dark grey where a heading's glyph moved one right and one down is not covered.
  int shadow = 0;
  // Each comparison adds 0 or 1. The box of 50 x 34 pixels takes in both headings drawn from x
  // 560, at y 316 and y 302.
  for (int x = 560; x < 610; ++x)
    for (int y = 300; y < 334; ++y) shadow += q.at(x, y) == 8;
  EXPECT_GT(shadow, 20);
}

TEST(StartUp, ClearingTheAreaGivesBackTheStartUpLayoutPixelForPixel) {
  QuizRun q("Enter Space");  // the picture question, then the key wait: the area is cleared
  Record withPicture = numericRows(2, 1);
  withPicture.picture(q.solidPicture(40, 20, 12));
  EXPECT_EQ(q.run(questionBase({withPicture}, {1}), caseList({1})), 124);  // at the result window
  // Page 1 serves as the reference: it still holds the start-up layout, while the question, its
  // picture and the result window were drawn on page 0.
  const auto& page0 = q.machine().machine().video().page(0);
  const auto& page1 = q.machine().machine().video().page(1);
  int differing = 0;
  for (int row = 0; row < 350; ++row)
    for (int x = 0; x < 640; ++x) {
      // The result window is still open on page 0 and has to be left out. Rows count from the top
      // here, so 139 to 209 are y 210 down to 140.
      const bool underResult = x >= 200 && x <= 472 && row >= 139 && row <= 209;
      if (!underResult && page0[row][x] != page1[row][x]) ++differing;
    }
  EXPECT_EQ(differing, 0);
}

// A test that could ask nothing showed a score of 0.0 %, as if every answer had been wrong.
TEST(StartUp, NoQuestionsShowWhyAtOnceAndEndWithTen) {
  // The first two lists name question 1, which the base has, but their count word is 0 or
  // negative, so the count must win over the numbers. The third has a good count and numbers the
  // base lacks.
  const Bytes lists[] = {caseList(0, {1}), caseList(-3, {1}), caseList({7, 8})};
  for (const Bytes& list : lists) {
    {
      // With no keys the run stops at the open window, so its text can be read. The run after this
      // block gets the Space that closes the window and ends with 10.
      QuizRun q("");
      EXPECT_EQ(q.run(questionBase({numericRows(1, 7)}, {1}), list), 124);
      EXPECT_EQ(q.at(201, 141), 9);
      EXPECT_TRUE(q.textAt(200, 182, text::cp866(u8"  Ни один вопрос не задан:").view(), 0));
      EXPECT_TRUE(q.textAt(200, 168, text::cp866(u8"  в базе вопросов нет ни одного").view(), 0));
      EXPECT_TRUE(q.textAt(200, 154, text::cp866(u8"  вопроса из списка.").view(), 0));
    }
    QuizRun q("Space");
    EXPECT_EQ(q.run(questionBase({numericRows(1, 7)}, {1}), list), 10);
    EXPECT_TRUE(textMode(q));
  }
}

TEST(StartUp, EscAndF3AfterAQuestionEndWithTheirCodesInTextMode) {
  for (const auto& [key, code] : {std::pair{"Esc", 0}, std::pair{"F3", 10}}) {
    QuizRun q(std::string("Enter ") + key);
    // The list names the question twice so that one is still waiting when the key comes;
    // askedCount staying at 1 then proves the key ended the test.
    EXPECT_EQ(q.run(questionBase({numericRows(1, 7)}, {1}), caseList({1, 1})), code) << key;
    EXPECT_TRUE(textMode(q));
    EXPECT_EQ(quiz::run.askedCount, 1) << "the second question was not asked";
    EXPECT_EQ(quiz::run.tev_baza, nullptr);
  }
}

TEST(StartUp, AllQuestionsAskedTheResultIsShownAndAKeyEndsWithTen) {
  QuizRun q("Enter Space Enter Space shot:result.png Space");
  EXPECT_EQ(q.run(questionBase({numericRows(1, 7)}, {1}), caseList({1, 1})), 10);
  EXPECT_EQ(quiz::run.askedCount, 2) << "a question named twice is asked twice";
  EXPECT_TRUE(std::filesystem::exists(q.dir().path() / "result.png"));
}

}  // namespace
