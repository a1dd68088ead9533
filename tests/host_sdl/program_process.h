#pragma once
// A program started for a test, with its standard output read line by line.

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace support {

class ProgramProcess {
 public:
  // Starts the program (looked up on PATH) with the environment of the test plus `setEnv`
  // ("NAME=value") and without the variables named in `unsetEnv`.
  ProgramProcess(const std::vector<std::string>& argv, const std::vector<std::string>& setEnv = {},
                 const std::vector<std::string>& unsetEnv = {});
  ~ProgramProcess();
  ProgramProcess(const ProgramProcess&) = delete;
  ProgramProcess& operator=(const ProgramProcess&) = delete;

  bool started() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }
  // The next line of output; nothing when the output ends or the time runs out.
  std::optional<std::string> readLine(int timeoutMs);
  // The rest of the output.
  std::string readAll(int timeoutMs);
  // The exit status; nothing when the program does not end in time or was killed.
  std::optional<int> waitForExit(int timeoutMs);

 private:
  std::string program_;
  pid_t pid_ = -1;
  int output_ = -1;
  std::string buffered_;
  bool ended_ = false;
};

// Runs a program to its end and gives its output, or nothing when it fails.
std::optional<std::string> runTool(const std::vector<std::string>& argv, const std::vector<std::string>& setEnv);

bool onPath(const std::string& program);

}  // namespace support
