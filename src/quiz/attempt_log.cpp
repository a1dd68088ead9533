/*
 * Collects the history of one attempt in memory and turns it into a single result record at the
 * end. beginAttempt starts afresh, logQuestion opens an entry, and logAnswer adds to the latest
 * entry, so the question must be logged before its answers. writeAttemptRecord joins these details
 * with the totals, which come from run rather than from the entries.
 */
#include "quiz/attempt_log.h"

#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "platform/results/report.h"
#include "platform/results/results_log.h"
#include "quiz/question_base_format.h"
#include "quiz/quiz_state.h"
#include "quiz/test_result.h"

namespace quiz {
namespace {

struct Attempt {
  bool begun = false;
  bool completed = false;
  bool written = false;
  std::string caseList;
  std::vector<results::QuestionResult> questions;
};

Attempt attempt;

const char* kindName(int kind) {
  switch (kind) {
    case question_base_format::BlankQuestion:
      return "blank";
    case question_base_format::NumericQuestion:
      return "numeric";
    case question_base_format::YesNoQuestion:
      return "yesno";
    default:
      return "order";
  }
}

// The text is 20 characters for a four-digit year, which fits the buffer with its terminator.
std::string utcNow() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

}  // namespace

void resetAttemptLog() { attempt = Attempt{}; }

void beginAttempt(std::string_view caseList) {
  attempt = Attempt{};
  attempt.begun = true;
  attempt.caseList = caseList;
}

void logQuestion(std::int16_t number, int kind) { attempt.questions.push_back({number, kindName(kind), 0, 0, {}}); }

void logAnswer(std::string_view given, bool right) {
  // An answer with no question open is dropped, as back() on an empty vector is undefined.
  if (attempt.questions.empty()) return;
  results::QuestionResult& q = attempt.questions.back();
  ++q.asked;
  q.right += right ? 1 : 0;
  q.answers.push_back({std::string(given), right});
}

void logCompleted() { attempt.completed = true; }

void writeAttemptRecord(int exitCode) {
  // Several ways of ending the program may call this; the flag is set before reporting, so a
  // repeated call returns here.
  if (!attempt.begun || attempt.written) return;
  attempt.written = true;
  results::TestResult result;
  result.time = utcNow();
  result.trainee = results::traineeName();
  result.list = attempt.caseList;
  // A test that took no answer has no score: the instructor's summary does not count it.
  result.status = run.askedCount == 0 ? results::Status::Unasked
                  : attempt.completed ? results::Status::Completed
                                      : results::Status::Left;
  result.exitCode = exitCode;
  result.asked = run.askedCount;
  result.right = run.rightCount;
  result.percent = percentRight();
  // Moves the entries out of the attempt, which the written flag keeps from being reported again.
  result.questions = std::move(attempt.questions);
  results::report(result);
}

}  // namespace quiz
