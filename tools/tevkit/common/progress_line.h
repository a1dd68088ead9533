#pragma once
// How far a long command has come, as one line on the terminal written over in place, at
// most a few times a second; nothing at all when standard error is no terminal (a log, a
// pipe), where a line for each step would only fill it.

#include <chrono>
#include <string>

namespace tevkit {

class ProgressLine {
 public:
  ProgressLine();
  ~ProgressLine();  // the line is cleared
  ProgressLine(const ProgressLine&) = delete;
  ProgressLine& operator=(const ProgressLine&) = delete;

  // The line now says `text`, unless it was written a moment ago. Neither call changes
  // errno, which may still tell why a write failed.
  void show(const std::string& text);
  // Before anything else is written to the terminal.
  void clear();

 private:
  bool terminal_;
  bool shown_ = false;
  std::chrono::steady_clock::time_point last_{};
};

}  // namespace tevkit
