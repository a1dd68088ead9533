// The record each attempt leaves in the results log.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "quiz/quiz_state.h"
#include "quiz_fixture.h"

namespace {

using namespace quiztest;
using nlohmann::json;

// Returns the blank question and puts the numeric one into the parameter, replacing whatever the
// caller had there.
Record blankAndNumeric(Record& numeric) {
  Record blank(format::BlankQuestion);
  blank.text({"a ___"}).set("bodyLines", 1).set("blankCount", 1).set("expected", 12).setPosition("blankPos", 0, 2, 1);
  numeric = numericRows(1, 7);
  numeric.setReal("rightValue", 2.5);
  return blank;
}

json onlyRecord(const QuizRun& q) {
  const auto lines = q.results();
  EXPECT_EQ(lines.size(), 1u);
  // With exceptions off, a line that is not valid JSON gives a discarded value, for which
  // is_object() is false, so the caller can fail with the line's text.
  return lines.empty() ? json() : json::parse(lines[0], nullptr, false);
}

TEST(AttemptLog, ACompletedTestLeavesItsCountsAndEveryAnswer) {
  Record numeric(format::NumericQuestion);
  const Record blank = blankAndNumeric(numeric);
  setenv("TEV_TRAINEE", "Иванов И. И.", 1);
  // 11 is wrong and needs a Space, 12 is right, and 2.4 misses 2.5. The last two Spaces pass the
  // final question's key wait and the result window.
  QuizRun q("1 1 Enter Space 1 2 Enter Space 2 . 4 Enter Space Space");
  EXPECT_EQ(q.run(questionBase({blank, numeric}, {5, 6}), caseList({5, 9, 6})), 10);
  // The environment belongs to the whole process, so the name would otherwise reach later tests.
  unsetenv("TEV_TRAINEE");
  const json record = onlyRecord(q);
  ASSERT_TRUE(record.is_object()) << q.results().at(0);
  EXPECT_EQ(record["trainee"], "Иванов И. И.");
  EXPECT_EQ(record["list"], "list.cdf");
  EXPECT_EQ(record["status"], "completed");
  EXPECT_EQ(record["exitCode"], 10);
  EXPECT_EQ(record["asked"], 3);
  EXPECT_EQ(record["right"], 1);
  // One right of three asked is 33.333..., kept to one decimal.
  EXPECT_EQ(record["percent"], 33.3) << "as the result window shows it";
  EXPECT_TRUE(record["time"].is_string());
  const json expected = json::parse(R"([
    {"number": 5, "kind": "blank", "asked": 2, "right": 1,
     "answers": [{"given": "11", "right": false}, {"given": "12", "right": true}]},
    {"number": 6, "kind": "numeric", "asked": 1, "right": 0, "answers": [{"given": "2.4", "right": false}]}])");
  EXPECT_EQ(record["questions"], expected) << "question 9 is not in the base and was not asked";
}

TEST(AttemptLog, ATestLeftBeforeItsResultIsLoggedAsLeft) {
  struct Case {
    const char* keys;
    int exitCode;
  };
  // F3 exits with 10, the same code as a completed test, so only the status tells the two apart.
  // F2 and Space do not complete the test either.
  for (const Case& c :
       {Case{"Enter Esc", 0}, Case{"Enter F3", 10}, Case{"Enter", 124}, Case{"Enter F2 Space Esc", 0}}) {
    QuizRun q(c.keys);
    // The question is listed twice, so one answer never finishes the test.
    EXPECT_EQ(q.run(questionBase({numericRows(1, 7)}, {1}), caseList({1, 1})), c.exitCode);
    const json record = onlyRecord(q);
    EXPECT_EQ(record["status"], "left") << c.keys;
    EXPECT_EQ(record["exitCode"], c.exitCode) << c.keys;
    EXPECT_EQ(record["asked"], 1) << c.keys;
  }
  QuizRun q("");
  EXPECT_EQ(q.runWithArguments({"tevquiz", "nosuch.dat", "list.cdf"}), 1);
  EXPECT_TRUE(q.results().empty()) << "no test was begun";
}

TEST(AttemptLog, ARunEndedOnTheFinalResultWindowIsCompleted) {
  QuizRun q("Enter Space");  // the script ends, as a window closed, while the result shows
  EXPECT_EQ(q.run(questionBase({numericRows(1, 7)}, {1}), caseList({1})), 124);
  const json record = onlyRecord(q);
  EXPECT_EQ(record["status"], "completed");
  // The status and the exit code are independent: reaching the final result makes the attempt
  // completed, even if the run then ends with 124.
  EXPECT_EQ(record["exitCode"], 124);
  EXPECT_EQ(record["asked"], 1);
}

// A test that asked nothing was logged as completed at 0.0 %, and summed up as a failure.
TEST(AttemptLog, ATestThatAskedNothingIsLoggedAsUnasked) {
  // Neither 7 nor 8 is in the base, so the result window comes at once and a single Space closes
  // it.
  QuizRun q("Space");
  EXPECT_EQ(q.run(questionBase({numericRows(1, 7)}, {1}), caseList({7, 8})), 10);
  const json record = onlyRecord(q);
  EXPECT_EQ(record["status"], "unasked");
  EXPECT_EQ(record["asked"], 0);
  EXPECT_EQ(record["questions"], json::array());
}

// Overlong forms and surrogates in the name made the record invalid JSON.
TEST(AttemptLog, ATraineeNameThatIsNotUtf8StillGivesAValidRecord) {
  // C0 AF is an overlong form of "/" and ED A0 80 encodes the surrogate U+D800. The x between them
  // is a plain letter that must survive.
  setenv("TEV_TRAINEE", "\xC0\xAFx\xED\xA0\x80", 1);
  QuizRun q("Enter Space Space");
  EXPECT_EQ(q.run(questionBase({numericRows(1, 7)}, {1}), caseList({1})), 10);
  unsetenv("TEV_TRAINEE");
  const json record = onlyRecord(q);
  ASSERT_TRUE(record.is_object()) << q.results().at(0);
  // Each bad byte gets its own replacement character: two before the x and three after it.
  EXPECT_EQ(record["trainee"], "\uFFFD\uFFFDx\uFFFD\uFFFD\uFFFD");
}

TEST(AttemptLog, ALogThatCannotBeWrittenIsToldOnceAndTheTestEndsAsUsual) {
  QuizRun q("Enter Space Space");
  // A plain file under the folder's name keeps the folder from being created, so the log cannot be
  // written.
  std::ofstream(q.resultsFolder()) << "a file where the folder should be";
  testing::internal::CaptureStderr();
  EXPECT_EQ(q.run(questionBase({numericRows(1, 7)}, {1}), caseList({1})), 10);
  const std::string told = testing::internal::GetCapturedStderr();
  EXPECT_EQ(told.rfind("results log: ", 0), 0u) << told;
  // One newline means one message, and the run still returned 10 as a completed test does.
  EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1) << told;
  EXPECT_EQ(quiz::run.askedCount, 1);
}

}  // namespace
