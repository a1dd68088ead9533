#pragma once
// The results log the test program appends to (results.jsonl, one JSON record a line) as
// tevkit reads it: the attempts, summaries per trainee and incident, and xAPI statements.

#include <functional>
#include <istream>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "common/problems.h"

namespace tevkit::results {

struct Answer {
  std::string given;
  bool right = false;
};

struct QuestionResult {
  int number = 0;
  std::string kind;  // blank, numeric, yesno, order
  int asked = 0;
  int right = 0;
  std::vector<Answer> answers;
};

// How a test ended: its result reached, left before it, or ended without asking anything
// (no number of its case list was in the question base), which is no attempt at the score.
enum class Status { Completed, Left, Unasked };

struct Attempt {
  int line = 0;  // in the log
  std::string time, trainee, list;
  Status status = Status::Left;
  int exitCode = 0;
  int asked = 0;
  int right = 0;
  double percent = 0;
  std::vector<QuestionResult> questions;
};

// Every record of the log, in its order, handed to `take` one at a time, so that a log of
// any size is read in the memory of its longest line; a line that is not a record of a test
// is noted with its number and skipped. Returns the number of lines read.
int readResultsLog(const std::string& file, std::istream& in, Problems& problems,
                   const std::function<void(Attempt&&)>& take);
// The same, every record kept.
std::vector<Attempt> readResultsLog(const std::string& file, std::istream& in, Problems& problems);

// The incident a case list belongs to: its name without the extension.
std::string incidentOf(const std::string& list);

struct Summary {
  std::string trainee;  // empty in the summary of an incident over all trainees
  std::string incident;
  int attempts = 0;  // tests that asked a question
  int completed = 0;
  int unasked = 0;                                  // tests that asked none
  double best = 0, last = 0;                        // of the completed attempts
  std::vector<std::pair<int, int>> mostOftenWrong;  // question number, wrong answers; at most 3
};

// Per trainee and incident (byTrainee), or per incident; sorted by their names. A group
// of tests that asked no question has no attempts and counts only those.
std::vector<Summary> summarise(const std::vector<Attempt>& attempts, bool byTrainee);
std::string summaryTable(const std::vector<Attempt>& attempts);
std::string summaryCsv(const std::vector<Attempt>& attempts);

// For a learning record store, the statements of one attempt: one "answered" statement a
// question and one "completed" (or, for a test left, "terminated") statement with the
// score; a test that asked nothing is "attempted", without a score.
nlohmann::json xapiStatements(const Attempt& attempt);

}  // namespace tevkit::results
