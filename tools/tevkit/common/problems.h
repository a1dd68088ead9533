#pragma once
// What is wrong with a data file or a source, each at its place: "file: offset N: what" for
// binary files, "file: line N: what" for readable sources. Only the first 100 are kept, so
// a file of millions of faults costs no more than a file of a hundred; the rest are counted.

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

namespace tevkit {

struct Problem {
  std::string file;
  std::string place;  // "offset 12" or "line 3"
  std::string what;
  std::string text() const { return file + ": " + place + ": " + what; }
};

class Problems {
 public:
  static constexpr std::size_t kKept = 100;

  void add(Problem problem) {
    if (list_.size() < kKept) list_.push_back(std::move(problem));
    ++count_;
  }
  void atOffset(const std::string& file, std::size_t offset, const std::string& what) {
    if (keeps())
      add({file, "offset " + std::to_string(offset), what});
    else
      ++count_;
  }
  void atLine(const std::string& file, int line, const std::string& what) {
    if (keeps())
      add({file, "line " + std::to_string(line), what});
    else
      ++count_;
  }
  bool empty() const { return count_ == 0; }
  // Every problem noted, also those not kept.
  std::size_t count() const { return count_; }
  const std::vector<Problem>& list() const { return list_; }
  // Each kept problem on a line of its own after `prefix`, then how many more there were.
  void print(std::FILE* out, const char* prefix = "") const {
    for (const Problem& p : list_) std::fprintf(out, "%s%s\n", prefix, p.text().c_str());
    if (count_ > list_.size()) std::fprintf(out, "%s... and %zu more\n", prefix, count_ - list_.size());
  }

 private:
  bool keeps() const { return list_.size() < kKept; }
  std::vector<Problem> list_;
  std::size_t count_ = 0;
};

}  // namespace tevkit
