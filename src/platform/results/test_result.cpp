/*
 * Writes a test result as one line of JSON and reads such a record back into the same structure.
 * The writer builds its text by hand, which keeps the fields in a fixed order and passes free text
 * through jsonString. The reader takes parsed JSON and checks that a field is there and of the
 * right type before using it. The status words written and those accepted have to stay the same
 * three, or records could not be read back.
 */
#include "platform/results/test_result.h"

#include <cstdio>

#include "platform/results/results_log.h"

namespace results {
namespace {

using nlohmann::json;

const char* statusName(Status status) {
  switch (status) {
    case Status::Completed:
      return "completed";
    case Status::Left:
      return "left";
    case Status::Unasked:
      return "unasked";
  }
  // Reached only by a value outside the enumeration; the switch has no default.
  return "left";
}

// The contains test comes first because indexing a const json object with a missing key is
// undefined. The value is left alone on failure.
bool text(const json& record, const char* field, std::string& value) {
  if (!record.contains(field) || !record[field].is_string()) return false;
  value = record[field].get<std::string>();
  return true;
}

// A number with a fraction, even 3.0, is refused: the JSON library holds it as a float, not an
// integer.
bool whole(const json& record, const char* field, int& value) {
  if (!record.contains(field) || !record[field].is_number_integer()) return false;
  value = record[field].get<int>();
  return true;
}

}  // namespace

std::string recordOf(const TestResult& r) {
  char percent[16];
  std::snprintf(percent, sizeof percent, "%#.1f", r.percent);
  std::string record = "{\"time\":" + jsonString(r.time) + ",\"trainee\":" + jsonString(r.trainee) +
                       ",\"list\":" + jsonString(r.list) + ",\"status\":\"" + statusName(r.status) +
                       "\",\"exitCode\":" + std::to_string(r.exitCode) + ",\"asked\":" + std::to_string(r.asked) +
                       ",\"right\":" + std::to_string(r.right) + ",\"percent\":" + percent + ",\"questions\":[";
  for (std::size_t i = 0; i < r.questions.size(); ++i) {
    const QuestionResult& q = r.questions[i];
    // The comma goes before each element but the first, so none trails. One operand has to be a
    // std::string, since two character pointers cannot be added.
    record += (i ? ",{" : "{") + std::string("\"number\":") + std::to_string(q.number) +
              ",\"kind\":" + jsonString(q.kind) + ",\"asked\":" + std::to_string(q.asked) +
              ",\"right\":" + std::to_string(q.right) + ",\"answers\":[";
    for (std::size_t j = 0; j < q.answers.size(); ++j)
      record += (j ? ",{" : "{") + std::string("\"given\":") + jsonString(q.answers[j].given) +
                ",\"right\":" + (q.answers[j].right ? "true" : "false") + "}";
    record += "]}";
  }
  return record + "]}";
}

// Fills the result as it goes, so a failure midway leaves it partly written, and questions are
// appended to those already there: pass a fresh result and use it only when the returned text is
// empty.
std::string readRecord(const json& record, TestResult& a) {
  if (!record.is_object()) return "not a JSON object";
  std::string status;
  if (!text(record, "time", a.time) || !text(record, "trainee", a.trainee) || !text(record, "list", a.list) ||
      !text(record, "status", status) || !whole(record, "exitCode", a.exitCode) || !whole(record, "asked", a.asked) ||
      !whole(record, "right", a.right) || !record.contains("percent") || !record["percent"].is_number() ||
      !record.contains("questions") || !record["questions"].is_array())
    return "not a record of a test: a field is missing or of another type";
  if (status == "completed")
    a.status = Status::Completed;
  else if (status == "left")
    a.status = Status::Left;
  else if (status == "unasked")
    a.status = Status::Unasked;
  else
    return "status \"" + status + "\" is none of completed, left and unasked";
  // Checked before anything is derived from the counts: 8 right of 7 asked is refused, 0 of 0 is
  // accepted.
  if (a.asked < 0 || a.right < 0 || a.right > a.asked) return "right answers are not 0 to the answers asked";
  if (a.status == Status::Unasked && a.asked > 0) return "a test that asked nothing took answers";
  a.percent = record["percent"].get<double>();
  for (const json& q : record["questions"]) {
    QuestionResult result;
    if (!q.is_object() || !whole(q, "number", result.number) || !text(q, "kind", result.kind) ||
        !whole(q, "asked", result.asked) || !whole(q, "right", result.right) || !q.contains("answers") ||
        !q["answers"].is_array())
      return "a question of the record lacks its number, kind, counts or answers";
    for (const json& given : q["answers"]) {
      Answer answer;
      if (!given.is_object() || !text(given, "given", answer.given) || !given.contains("right") ||
          !given["right"].is_boolean())
        return "an answer of question " + std::to_string(result.number) + " lacks what was given or its verdict";
      answer.right = given["right"].get<bool>();
      result.answers.push_back(std::move(answer));
    }
    a.questions.push_back(std::move(result));
  }
  return "";
}

// Cuts at the last dot only, so "a.b.c" gives "a.b"; a name without a dot comes back whole.
std::string incidentOf(const std::string& list) {
  const std::size_t dot = list.rfind('.');
  return dot == std::string::npos ? list : list.substr(0, dot);
}

}  // namespace results
