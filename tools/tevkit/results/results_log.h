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
#include "platform/results/test_result.h"
#include "platform/results/xapi_statements.h"

namespace tevkit::results {

using ::results::Answer;
using ::results::QuestionResult;
using ::results::Status;

// A record of the log: a test's result (platform/results decides what one is), and the
// line of the log it stands on.
struct Attempt : ::results::TestResult {
  int line = 0;
};

// Every record of the log, in its order, handed to `take` one at a time, so that a log of
// any size is read in the memory of its longest line; a line that is not a record of a test
// is noted with its number and skipped. Returns the number of lines read.
int readResultsLog(const std::string& file, std::istream& in, Problems& problems,
                   const std::function<void(Attempt&&)>& take);
// The same, every record kept.
std::vector<Attempt> readResultsLog(const std::string& file, std::istream& in, Problems& problems);

using ::results::incidentOf;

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

// For a learning record store (platform/results/xapi_statements.h).
using ::results::xapiStatements;

}  // namespace tevkit::results
