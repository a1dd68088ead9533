/*
 * Collects the question numbers a base uses and finds free ones among 1 to 32767. A set from
 * questionNumbersIn is what the two free-number functions take as used; a caller can merge the
 * sets of several bases first.
 */
#include "formats/question_numbers.h"

#include <cstdint>

#include "common/files.h"
#include "formats/question_base.h"

namespace tevkit::questions {

namespace fs = std::filesystem;

constexpr int kHighestNumber = INT16_MAX;

// The extension picks the reader. why must not be null, as a failure writes to it; the first
// problem noted becomes the reason.
std::optional<std::set<int>> questionNumbersIn(const fs::path& file, std::string* why) {
  const auto bytes = readFile(file, why);
  if (!bytes) return std::nullopt;
  QuestionBase base;
  Problems problems;
  const bool read = file.extension() == ".questions"
                        ? parseQuestionBaseSource(file.string(), std::string(bytes->begin(), bytes->end()),
                                                  SourceFiles{file.parent_path(), {}}, base, problems)
                        : readQuestionBase(file.filename().string(), *bytes, base, problems);
  if (!read) {
    *why = problems.empty() ? "not a question base" : problems.list()[0].text();
    return std::nullopt;
  }
  std::set<int> numbers;
  for (const Question& q : base.questions) numbers.insert(q.number);
  return numbers;
}

std::optional<fs::path> demoQuestionBase() {
  std::error_code error;
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  if (error) return std::nullopt;
  // The installed place is tried before the build tree, both relative to the executable's folder.
  for (const fs::path& candidate :
       {self.parent_path() / "../share/tev/demo/tevquiz.dat", self.parent_path() / "../../demo/data/tevquiz.dat"})
    if (fs::is_regular_file(candidate, error)) return fs::weakly_canonical(candidate, error);
  return std::nullopt;
}

// With 3 and 4 used, the first range grows from 1 to 2, both used numbers are skipped, and the
// result is "1-2 5-32767".
std::string freeQuestionNumbers(const std::set<int>& used) {
  std::string out;
  for (int from = 1; from <= kHighestNumber; ++from) {
    if (used.contains(from)) continue;
    int to = from;
    while (to < kHighestNumber && !used.contains(to + 1)) ++to;
    if (!out.empty()) out += ' ';
    out += std::to_string(from);
    if (to > from) out.append("-").append(std::to_string(to));
    // The loop's own step then moves on past the range just written.
    from = to;
  }
  return out;
}

int firstFreeHundred(const std::set<int>& used, int count) {
  // For 5 numbers with 103 used, 101-105 fails and 201-205 is tried next.
  for (int first = 101; first + count - 1 <= kHighestNumber; first += 100) {
    bool free = true;
    for (int n = first; n < first + count; ++n) free &= !used.contains(n);
    if (free) return first;
  }
  return 0;
}

}  // namespace tevkit::questions
