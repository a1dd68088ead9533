#pragma once
// What is wrong with a data file or a source, each at its place: "file: offset N: what" for
// binary files, "file: line N: what" for readable sources.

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
  void atOffset(const std::string& file, std::size_t offset, const std::string& what) {
    list_.push_back({file, "offset " + std::to_string(offset), what});
  }
  void atLine(const std::string& file, int line, const std::string& what) {
    list_.push_back({file, "line " + std::to_string(line), what});
  }
  bool empty() const { return list_.empty(); }
  std::size_t count() const { return list_.size(); }
  const std::vector<Problem>& list() const { return list_; }
  void print(std::FILE* out) const {
    for (const Problem& p : list_) std::fprintf(out, "%s\n", p.text().c_str());
  }

 private:
  std::vector<Problem> list_;
};

}  // namespace tevkit
