// What a result is: its record in the log, read back the same, and what a course's SCORM
// runtime is given for it.

#include <gtest/gtest.h>

#include "platform/results/scorm_values.h"
#include "platform/results/test_result.h"

namespace {

using results::ScormValue;
using results::Status;
using results::TestResult;

// asked and right stay 8 and 7 whatever percent is passed, so they agree with it only at 87.5 (7 /
// 8). The SCORM cases below pass other percents and so show that the score comes from the percent
// field, not from a new division.
TestResult completedWith(double percent) {
  TestResult result;
  result.status = Status::Completed;
  result.asked = 8;
  result.right = 7;
  result.percent = percent;
  return result;
}

TEST(TestResult, ARecordReadsBackAsTheResultItWasMadeOf) {
  TestResult result = completedWith(87.5);
  result.time = "2024-05-01T09:30:00Z";
  result.trainee = "Иванов \"Пётр\"\\";
  result.list = "mi8_01.cdf";
  result.exitCode = 10;
  // The first question's second answer holds a line break, which has to be escaped or the record
  // would take two lines of the log. The second question has no answers, so an empty list must
  // survive as well.
  result.questions = {{301, "blank", 2, 1, {{"10", true}, {"6\n0", false}}}, {304, "order", 0, 0, {}}};
  const std::string record = results::recordOf(result);
  EXPECT_EQ(record.find('\n'), std::string::npos) << "one line of the log";
  TestResult read;
  ASSERT_EQ(results::readRecord(nlohmann::json::parse(record), read), "");
  EXPECT_EQ(results::recordOf(read), record);
  EXPECT_EQ(read.trainee, result.trainee);
  EXPECT_EQ(read.questions[0].answers[1].given, "6\n0");
  EXPECT_EQ(read.status, Status::Completed);
}

TEST(TestResult, ScormGetsThePercentAndThePassMarksVerdict) {
  struct Case {
    TestResult result;
    std::optional<double> passMark;
    std::vector<ScormValue> expected;
  };
  const auto scored = [](const char* raw, const char* status) {
    return std::vector<ScormValue>{{"cmi.core.score.min", "0"},
                                   {"cmi.core.score.max", "100"},
                                   {"cmi.core.score.raw", raw},
                                   {"cmi.core.lesson_status", status}};
  };
  // It carries a percent of 50, yet its case below expects the lesson status alone: a test that
  // was left gives no score.
  TestResult left = completedWith(50);
  left.status = Status::Left;
  TestResult unasked;
  unasked.status = Status::Unasked;
  // The verdict follows the percent rounded to one decimal: 74.96 becomes 75.0 and passes a mark
  // of 75, 74.94 becomes 74.9 and fails. Reaching the mark exactly is a pass.
  const Case cases[] = {
      {completedWith(87.5), results::kDefaultPassMark, scored("87.5", "passed")},
      {completedWith(74.96), 75, scored("75", "passed")},  // passes as the result window shows it
      {completedWith(74.94), 75, scored("74.9", "failed")},
      {completedWith(100), 100, scored("100", "passed")},
      {completedWith(0), 75, scored("0", "failed")},
      {completedWith(66.666), std::nullopt, scored("66.7", "completed")},  // no pass mark in the package
      {left, 75, {{"cmi.core.lesson_status", "incomplete"}}},
      {unasked, 75, {{"cmi.core.lesson_status", "completed"}}},
  };
  for (const Case& c : cases) EXPECT_EQ(results::scormValues(c.result, c.passMark), c.expected) << c.result.percent;
}

}  // namespace
