#include "results/results_log.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <streambuf>
#include <string>

namespace tevkit::results {
namespace {

using nlohmann::json;

bool text(const json& record, const char* field, std::string& value) {
  if (!record.contains(field) || !record[field].is_string()) return false;
  value = record[field].get<std::string>();
  return true;
}

bool whole(const json& record, const char* field, int& value) {
  if (!record.contains(field) || !record[field].is_number_integer()) return false;
  value = record[field].get<int>();
  return true;
}

// Why the record is not one of a test, or empty.
std::string readAttempt(const json& record, Attempt& a) {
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

std::string percentText(double percent) {
  char text[16];
  std::snprintf(text, sizeof text, "%.1f", percent);
  return text;
}

std::string wrongText(const Summary& s) {
  std::string out;
  for (const auto& [number, wrong] : s.mostOftenWrong)
    out += (out.empty() ? "" : ", ") + std::to_string(number) + " (" + std::to_string(wrong) + ")";
  return out;
}

std::string csvField(const std::string& value) {
  if (value.find_first_of(",\"\n") == std::string::npos) return value;
  std::string out = "\"";
  for (const char c : value) out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out + "\"";
}

constexpr const char* kHome = "http://tev.invalid";
constexpr const char* kVerbs = "http://adlnet.gov/expapi/verbs/";
constexpr const char* kActivities = "http://adlnet.gov/expapi/activities/";

json verb(const char* name) { return {{"id", std::string(kVerbs) + name}, {"display", {{"en-US", name}}}}; }

json testActivity(const Attempt& a) {
  const std::string incident = incidentOf(a.list);
  return {{"objectType", "Activity"},
          {"id", std::string(kHome) + "/tests/" + incident},
          {"definition",
           {{"name", {{"en-US", "Knowledge test " + incident}}}, {"type", std::string(kActivities) + "assessment"}}}};
}

const char* interactionType(const std::string& kind) {
  if (kind == "numeric") return "numeric";
  if (kind == "order") return "sequencing";
  if (kind == "yesno") return "true-false";
  return "fill-in";
}

// Far above the record of a test that asks every question a base can hold.
constexpr std::size_t kMaxRecordBytes = 16u << 20;

// The next line without its line feed, cut after kMaxRecordBytes; false at the end.
bool nextLine(std::istream& in, std::string& line, bool& cut) {
  line.clear();
  cut = false;
  std::streambuf* const buffer = in.rdbuf();
  bool any = false;
  for (int c; (c = buffer->sbumpc()) != std::char_traits<char>::eof();) {
    any = true;
    if (c == '\n') return true;
    if (line.size() < kMaxRecordBytes)
      line += static_cast<char>(c);
    else
      cut = true;
  }
  return any;
}

}  // namespace

int readResultsLog(const std::string& file, std::istream& in, Problems& problems,
                   const std::function<void(Attempt&&)>& take) {
  int number = 0;
  std::string line;
  for (bool cut = false; nextLine(in, line, cut);) {
    ++number;
    if (cut) {
      problems.atLine(
          file, number,
          "longer than " + std::to_string(kMaxRecordBytes >> 20) + " MiB, as no record of a test is; skipped");
      continue;
    }
    if (line.empty()) continue;
    const json record = json::parse(line, nullptr, false);
    Attempt attempt;
    attempt.line = number;
    const std::string why = record.is_discarded() ? "not JSON" : readAttempt(record, attempt);
    if (why.empty())
      take(std::move(attempt));
    else
      problems.atLine(file, number, why + "; skipped");
  }
  return number;
}

std::vector<Attempt> readResultsLog(const std::string& file, std::istream& in, Problems& problems) {
  std::vector<Attempt> attempts;
  readResultsLog(file, in, problems, [&attempts](Attempt&& a) { attempts.push_back(std::move(a)); });
  return attempts;
}

std::string incidentOf(const std::string& list) {
  const std::size_t dot = list.rfind('.');
  return dot == std::string::npos ? list : list.substr(0, dot);
}

std::vector<Summary> summarise(const std::vector<Attempt>& attempts, bool byTrainee) {
  std::map<std::pair<std::string, std::string>, Summary> groups;
  std::map<std::pair<std::string, std::string>, std::map<int, int>> wrong;
  for (const Attempt& a : attempts) {
    const auto key = std::make_pair(byTrainee ? a.trainee : std::string(), incidentOf(a.list));
    Summary& s = groups[key];
    s.trainee = key.first;
    s.incident = key.second;
    if (a.status == Status::Unasked) {
      ++s.unasked;
      continue;
    }
    ++s.attempts;
    if (a.status == Status::Completed) {
      s.best = s.completed == 0 ? a.percent : std::max(s.best, a.percent);
      s.last = a.percent;
      ++s.completed;
    }
    for (const QuestionResult& q : a.questions)
      for (const Answer& answer : q.answers)
        if (!answer.right) ++wrong[key][q.number];
  }
  std::vector<Summary> out;
  for (auto& [key, s] : groups) {
    std::vector<std::pair<int, int>> counts(wrong[key].begin(), wrong[key].end());
    std::stable_sort(counts.begin(), counts.end(), [](const auto& x, const auto& y) { return x.second > y.second; });
    if (counts.size() > 3) counts.resize(3);
    s.mostOftenWrong = counts;
    out.push_back(s);
  }
  return out;
}

namespace {

// The text and spaces up to `width` characters (UTF-8: bytes that begin a character).
std::string padded(const std::string& text, std::size_t width) {
  const auto characters = static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
  return text + std::string(characters < width ? width - characters : 0, ' ');
}

}  // namespace

std::string summaryTable(const std::vector<Attempt>& attempts) {
  std::string out;
  char counts[128];
  const auto section = [&](bool byTrainee) {
    std::snprintf(counts, sizeof counts, "%8s %9s %7s %6s %6s  ", "attempts", "completed", "unasked", "best", "last");
    out += padded(byTrainee ? "trainee" : "all trainees", 20) + " " + padded("incident", 10) + " " + counts +
           "most often wrong (times)\n";
    for (const Summary& s : summarise(attempts, byTrainee)) {
      const bool any = s.completed > 0;
      std::snprintf(counts, sizeof counts, "%8d %9d %7d %6s %6s  ", s.attempts, s.completed, s.unasked,
                    any ? percentText(s.best).c_str() : "-", any ? percentText(s.last).c_str() : "-");
      out += padded(s.trainee, 20) + " " + padded(s.incident, 10) + " " + counts + wrongText(s) + "\n";
    }
  };
  section(true);
  out += "\n";
  section(false);
  return out;
}

std::string summaryCsv(const std::vector<Attempt>& attempts) {
  std::string out = "trainee,incident,attempts,completed,unasked,best,last,most often wrong\n";
  for (const Summary& s : summarise(attempts, true)) {
    const bool any = s.completed > 0;
    out += csvField(s.trainee) + "," + csvField(s.incident) + "," + std::to_string(s.attempts) + "," +
           std::to_string(s.completed) + "," + std::to_string(s.unasked) + "," + (any ? percentText(s.best) : "") +
           "," + (any ? percentText(s.last) : "") + "," + csvField(wrongText(s)) + "\n";
  }
  return out;
}

json xapiStatements(const Attempt& a) {
  json statements = json::array();
  const json actor = {{"objectType", "Agent"},
                      {"name", a.trainee},
                      {"account", {{"homePage", std::string(kHome) + "/trainees"}, {"name", a.trainee}}}};
  const json test = testActivity(a);
  for (const QuestionResult& q : a.questions) {
    std::string response;
    for (const Answer& answer : q.answers) response += (response.empty() ? "" : "[,]") + answer.given;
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

}  // namespace tevkit::results
