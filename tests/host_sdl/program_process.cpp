/*
 * Starts a child process with a chosen environment and reads its standard output through a pipe.
 * The constructor spawns and keeps the read end; readLine and readAll then draw on one shared
 * buffer, so bytes read past one line wait for the next call. waitForExit reaps the child and
 * records that, which tells the destructor whether anything is left to kill. runTool puts these
 * steps in order: drain the output first, then ask for the status.
 */
#include "program_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

extern char** environ;

namespace support {
namespace {

long long nowMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1000LL + now.tv_nsec / 1'000'000;
}

// The '=' right after the name is part of the match, so "PATH" finds "PATH=/bin" but not
// "PATHS=/bin".
bool named(const std::string& entry, const std::string& name) {
  return entry.size() > name.size() && entry.compare(0, name.size(), name) == 0 && entry[name.size()] == '=';
}

}  // namespace

ProgramProcess::ProgramProcess(const std::vector<std::string>& argv, const std::vector<std::string>& setEnv,
                               const std::vector<std::string>& unsetEnv)
    : program_(argv.empty() ? "" : argv.front()) {
  std::vector<std::string> environment;
  for (char** entry = environ; *entry; ++entry) {
    const std::string text(*entry);
    bool drop = false;
    for (const std::string& name : unsetEnv) drop = drop || named(text, name);
    // An inherited variable that setEnv replaces is dropped, so the child gets one value for it:
    // "A=2" removes an inherited "A=1".
    for (const std::string& set : setEnv) drop = drop || named(text, set.substr(0, set.find('=')));
    if (!drop) environment.push_back(text);
  }
  environment.insert(environment.end(), setEnv.begin(), setEnv.end());

  std::vector<char*> args, envp;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  for (const std::string& e : environment) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);

  int pipeEnds[2];
  // With O_CLOEXEC both pipe ends close in the child at exec; only the duplicate on standard
  // output stays open there. On failure pid_ remains -1 and started() is false.
  if (pipe2(pipeEnds, O_CLOEXEC) != 0) return;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  if (posix_spawnp(&pid_, args[0], &actions, nullptr, args.data(), envp.data()) != 0) pid_ = -1;
  posix_spawn_file_actions_destroy(&actions);
  // While the parent held this write end open, read would never report the end of the output.
  close(pipeEnds[1]);
  output_ = pipeEnds[0];
}

ProgramProcess::~ProgramProcess() {
  // A reaped child's pid may already belong to another process, so ended_ must prevent the kill.
  if (pid_ > 0 && !ended_) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (output_ >= 0) close(output_);
}

std::optional<std::string> ProgramProcess::readLine(int timeoutMs) {
  const long long deadline = nowMs() + timeoutMs;
  for (;;) {
    // Lines already buffered are handed out before the deadline is looked at, even with a timeout
    // of 0.
    if (const auto end = buffered_.find('\n'); end != std::string::npos) {
      std::string line = buffered_.substr(0, end);
      buffered_.erase(0, end + 1);
      return line;
    }
    const long long left = deadline - nowMs();
    if (left <= 0 || output_ < 0) return std::nullopt;
    pollfd watch{output_, POLLIN, 0};
    // A timeout or an interrupted poll goes back to the top, where the time left decides.
    if (poll(&watch, 1, static_cast<int>(left)) <= 0) continue;
    char chunk[512];
    const ssize_t got = read(output_, chunk, sizeof chunk);
    if (got <= 0) return std::nullopt;
    buffered_.append(chunk, static_cast<std::size_t>(got));
  }
}

std::string ProgramProcess::readAll(int timeoutMs) {
  std::string all;
  while (const auto line = readLine(timeoutMs)) all += *line + "\n";
  // A last line without a newline never leaves readLine and is still in buffered_. The timeout
  // applies to each line anew, not to the whole output.
  return all + buffered_;
}

std::optional<int> ProgramProcess::waitForExit(int timeoutMs) {
  if (pid_ <= 0) return std::nullopt;
  const long long deadline = nowMs() + timeoutMs;
  for (;;) {
    int status = 0;
    const pid_t done = waitpid(pid_, &status, WNOHANG);
    if (done == pid_) {
      ended_ = true;
      if (WIFEXITED(status)) return WEXITSTATUS(status);
      // No exit code to compare: the failure says how the program ended instead.
      if (WIFSIGNALED(status)) std::fprintf(stderr, "%s ended by signal %d\n", program_.c_str(), WTERMSIG(status));
      return std::nullopt;
    }
    if (done < 0 || nowMs() >= deadline) return std::nullopt;
    usleep(10'000);
  }
}

std::optional<std::string> runTool(const std::vector<std::string>& argv, const std::vector<std::string>& setEnv) {
  ProgramProcess tool(argv, setEnv);
  if (!tool.started()) return std::nullopt;
  std::string output = tool.readAll(20'000);
  const auto status = tool.waitForExit(20'000);
  if (!status || *status != 0) return std::nullopt;
  return output;
}

bool onPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::string rest = path ? path : "/usr/bin:/bin";
  while (!rest.empty()) {
    const auto colon = rest.find(':');
    const std::string dir = rest.substr(0, colon);
    if (access((dir + "/" + program).c_str(), X_OK) == 0) return true;
    if (colon == std::string::npos) break;
    rest.erase(0, colon + 1);
  }
  return false;
}

}  // namespace support
