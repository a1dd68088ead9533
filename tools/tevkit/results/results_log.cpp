/*
 * Reads a log of one JSON record a line and turns it into summaries as a text table or CSV.
 * readResultsLog() takes a line at a time, parses it and hands each good record to a callback,
 * while bad ones go to the Problems list. summarise() groups the attempts, and summaryTable() and
 * summaryCsv() format its groups, so both show the same figures for a trainee.
 */
#include "results/results_log.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <streambuf>
#include <string>

namespace tevkit::results {
namespace {

using nlohmann::json;

std::string percentText(double percent) {
  char text[16];
  std::snprintf(text, sizeof text, "%.1f", percent);
  return text;
}

// Gives for example "12 (3), 5 (1)": question 12 answered wrongly three times, question 5 once.
std::string wrongText(const Summary& s) {
  std::string out;
  for (const auto& [number, wrong] : s.mostOftenWrong)
    out += (out.empty() ? "" : ", ") + std::to_string(number) + " (" + std::to_string(wrong) + ")";
  return out;
}

// A value with a comma, quote or line feed is put in quotes and its own quotes are doubled: a"b
// becomes "a""b".
std::string csvField(const std::string& value) {
  if (value.find_first_of(",\"\n") == std::string::npos) return value;
  std::string out = "\"";
  for (const char c : value) out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out + "\"";
}

// Far above the record of a test that asks every question a base can hold.
constexpr std::size_t kMaxRecordBytes = 16u << 20;

// The next line without its line feed, cut after kMaxRecordBytes; false at the end.
bool nextLine(std::istream& in, std::string& line, bool& cut) {
  // Reads the stream's buffer directly, so the state flags of `in` are not updated. The rest of an
  // overlong line is consumed but not stored, and the next call starts at the following line.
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
  // A last line without a line feed still counts; false comes when no byte was left.
  return any;
}

}  // namespace

int readResultsLog(const std::string& file, std::istream& in, Problems& problems,
                   const std::function<void(Attempt&&)>& take) {
  int number = 0;
  std::string line;
  for (bool cut = false; nextLine(in, line, cut);) {
    // Blank and overlong lines count too, so reported numbers match the file.
    ++number;
    if (cut) {
      problems.atLine(
          file, number,
          "longer than " + std::to_string(kMaxRecordBytes >> 20) + " MiB, as no record of a test is; skipped");
      continue;
    }
    if (line.empty()) continue;
    // The false turns off exceptions: bad JSON gives a discarded value, tested below.
    const json record = json::parse(line, nullptr, false);
    Attempt attempt;
    attempt.line = number;
    const std::string why = record.is_discarded() ? "not JSON" : ::results::readRecord(record, attempt);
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

std::vector<Summary> summarise(const std::vector<Attempt>& attempts, bool byTrainee) {
  std::map<std::pair<std::string, std::string>, Summary> groups;
  std::map<std::pair<std::string, std::string>, std::map<int, int>> wrong;
  for (const Attempt& a : attempts) {
    // Without byTrainee the name in the key is empty, so all trainees of an incident fall into one
    // group. The map's order of keys gives the sorted result.
    const auto key = std::make_pair(byTrainee ? a.trainee : std::string(), incidentOf(a.list));
    Summary& s = groups[key];
    s.trainee = key.first;
    s.incident = key.second;
    // Such a test still creates its group, so the incident appears even with no attempts.
    if (a.status == Status::Unasked) {
      ++s.unasked;
      continue;
    }
    ++s.attempts;
    if (a.status == Status::Completed) {
      // Completed tests of 60, 80 and 70 percent, in log order, give best 80 and last 70.
      s.best = s.completed == 0 ? a.percent : std::max(s.best, a.percent);
      s.last = a.percent;
      ++s.completed;
    }
    // Wrong answers count one by one, in tests left unfinished as well, so one question can add
    // several from a single test.
    for (const QuestionResult& q : a.questions)
      for (const Answer& answer : q.answers)
        if (!answer.right) ++wrong[key][q.number];
  }
  std::vector<Summary> out;
  for (auto& [key, s] : groups) {
    std::vector<std::pair<int, int>> counts(wrong[key].begin(), wrong[key].end());
    // Being stable, the sort keeps equal counts in order of question number: counts of 1 for
    // question 3, 2 for 5 and 1 for 9 give 5, 3, 9.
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
  // Longer text is not cut; it pushes the rest of its row to the right.
  return text + std::string(characters < width ? width - characters : 0, ' ');
}

}  // namespace

std::string summaryTable(const std::vector<Attempt>& attempts) {
  std::string out;
  char counts[128];
  const auto section = [&](bool byTrainee) {
    // These widths must match those of the rows below, or the headings leave their columns.
    std::snprintf(counts, sizeof counts, "%8s %9s %7s %6s %6s  ", "attempts", "completed", "unasked", "best", "last");
    out += padded(byTrainee ? "trainee" : "all trainees", 20) + " " + padded("incident", 10) + " " + counts +
           "most often wrong (times)\n";
    for (const Summary& s : summarise(attempts, byTrainee)) {
      // Without a completed test, best and last hold just their initial 0, so a dash is shown
      // instead.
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

// One row per trainee and incident; best and last are left empty when no test was completed.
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

}  // namespace tevkit::results
