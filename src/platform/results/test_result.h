#pragma once
// What the result of one test is, decided once for every place it goes: the results log on
// the desktop, the course's learning management system (SCORM 1.2) and a learning record
// store (xAPI) from the page, and tevkit's summaries of the log.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace results {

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

struct TestResult {
  std::string time;  // UTC, as 2024-05-01T09:30:00Z
  std::string trainee, list;
  Status status = Status::Left;
  int exitCode = 0;
  int asked = 0;
  int right = 0;
  double percent = 0;  // as the result window shows it, to a tenth
  std::vector<QuestionResult> questions;
};

// The record of the results log: one line of JSON, without its line feed.
std::string recordOf(const TestResult& result);
// The result a record of the log holds; else, in the return value, why it holds none.
std::string readRecord(const nlohmann::json& record, TestResult& result);

// The incident a case list belongs to: its name without the extension.
std::string incidentOf(const std::string& list);

}  // namespace results
