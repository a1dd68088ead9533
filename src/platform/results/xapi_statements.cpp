/*
 * Builds the JSON array of xAPI statements for one test: one statement a question, in the result's
 * order, then one for the test as a whole. The same actor object and test activity are shared by
 * the whole array, and each question names the test as its parent. The test's identifier comes
 * from the case list's name without its extension, so results of the same list meet under one
 * activity.
 */
#include "platform/results/xapi_statements.h"

namespace results {
namespace {

using nlohmann::json;

// The .invalid domain is reserved and never resolves: these addresses serve only as identifiers.
// Changing it would separate new statements from those already stored.
constexpr const char* kHome = "http://tev.invalid";
constexpr const char* kVerbs = "http://adlnet.gov/expapi/verbs/";
constexpr const char* kActivities = "http://adlnet.gov/expapi/activities/";

json verb(const char* name) { return {{"id", std::string(kVerbs) + name}, {"display", {{"en-US", name}}}}; }

json testActivity(const TestResult& a) {
  const std::string incident = incidentOf(a.list);
  return {{"objectType", "Activity"},
          {"id", std::string(kHome) + "/tests/" + incident},
          {"definition",
           {{"name", {{"en-US", "Knowledge test " + incident}}}, {"type", std::string(kActivities) + "assessment"}}}};
}

// A kind not named here, "blank" among them, counts as "fill-in".
const char* interactionType(const std::string& kind) {
  if (kind == "numeric") return "numeric";
  if (kind == "order") return "sequencing";
  if (kind == "yesno") return "true-false";
  return "fill-in";
}

}  // namespace

json xapiStatements(const TestResult& a) {
  json statements = json::array();
  const json actor = {{"objectType", "Agent"},
                      {"name", a.trainee},
                      {"account", {{"homePage", std::string(kHome) + "/trainees"}, {"name", a.trainee}}}};
  const json test = testActivity(a);
  for (const QuestionResult& q : a.questions) {
    std::string response;
    // "[,]" is the separator xAPI sets between the parts of a response: answers 12 and 15 give
    // "12[,]15".
    for (const Answer& answer : q.answers) response += (response.empty() ? "" : "[,]") + answer.given;
    // Success takes every answer right and at least one asked; without the first condition, 0
    // right of 0 asked would count as success. The question's identifier extends that of the test,
    // so equal numbers in different tests stay apart.
    statements.push_back({{"actor", actor},
                          {"verb", verb("answered")},
                          {"object",
                           {{"objectType", "Activity"},
                            {"id", test["id"].get<std::string>() + "/questions/" + std::to_string(q.number)},
                            {"definition",
                             {{"name", {{"en-US", "Question " + std::to_string(q.number)}}},
                              {"type", std::string(kActivities) + "cmi.interaction"},
                              {"interactionType", interactionType(q.kind)}}}}},
                          {"result", {{"success", q.asked > 0 && q.asked == q.right}, {"response", response}}},
                          {"context", {{"contextActivities", {{"parent", json::array({test})}}}}},
                          {"timestamp", a.time}});
  }
  // The score is in answers, not percent: 7 right of 10 gives raw 7, max 10 and scaled 0.7. The
  // test for asked also keeps the division from having a zero divisor.
  json result = {{"completion", a.status == Status::Completed}};
  // A score needs a maximum above its minimum: none for a test that took no answer.
  if (a.asked > 0)
    result["score"] = {
        {"raw", a.right}, {"min", 0}, {"max", a.asked}, {"scaled", static_cast<double>(a.right) / a.asked}};
  const char* ending = a.status == Status::Completed ? "completed"
                       : a.status == Status::Left    ? "terminated"
                                                     : "attempted";
  statements.push_back(
      {{"actor", actor}, {"verb", verb(ending)}, {"object", test}, {"result", result}, {"timestamp", a.time}});
  return statements;
}

}  // namespace results
