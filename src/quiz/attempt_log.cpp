#include "quiz/attempt_log.h"

#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "platform/results/results_log.h"
#include "quiz/question_base_format.h"
#include "quiz/quiz_state.h"
#include "quiz/test_result.h"

namespace quiz {
namespace {

struct LoggedQuestion {
  std::int16_t number;
  int kind;
  int asked = 0;
  int right = 0;
  std::string answers;  // JSON objects, comma-separated
};

struct Attempt {
  bool begun = false;
  bool completed = false;
  bool written = false;
  std::string caseList;
  std::vector<LoggedQuestion> questions;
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

void logQuestion(std::int16_t number, int kind) { attempt.questions.push_back({number, kind, 0, 0, {}}); }

void logAnswer(std::string_view given, bool right) {
  if (attempt.questions.empty()) return;
  LoggedQuestion& q = attempt.questions.back();
  ++q.asked;
  q.right += right ? 1 : 0;
  if (!q.answers.empty()) q.answers += ",";
  q.answers += "{\"given\":" + results::jsonString(given) + ",\"right\":" + (right ? "true" : "false") + "}";
}

void logCompleted() { attempt.completed = true; }

void writeAttemptRecord(int exitCode) {
  if (!attempt.begun || attempt.written) return;
  attempt.written = true;
  char percent[16];
  std::snprintf(percent, sizeof percent, "%#.1f", percentRight());
  // A test that took no answer has no score: the instructor's summary does not count it.
  const char* status = run.askedCount == 0 ? "unasked" : attempt.completed ? "completed" : "left";
  std::string record = "{\"time\":\"" + utcNow() + "\",\"trainee\":" + results::jsonString(results::traineeName()) +
                       ",\"list\":" + results::jsonString(attempt.caseList) + ",\"status\":\"" + status +
                       "\",\"exitCode\":" + std::to_string(exitCode) + ",\"asked\":" + std::to_string(run.askedCount) +
                       ",\"right\":" + std::to_string(run.rightCount) + ",\"percent\":" + percent + ",\"questions\":[";
  for (std::size_t i = 0; i < attempt.questions.size(); ++i) {
    const LoggedQuestion& q = attempt.questions[i];
    record += (i ? ",{" : "{") + std::string("\"number\":") + std::to_string(q.number) + ",\"kind\":\"" +
              kindName(q.kind) + "\",\"asked\":" + std::to_string(q.asked) + ",\"right\":" + std::to_string(q.right) +
              ",\"answers\":[" + q.answers + "]}";
  }
  record += "]}";
  results::appendRecord(record);
}

}  // namespace quiz
