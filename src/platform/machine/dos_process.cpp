// Starting a child program on the shared machine.
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <csignal>
#include <cstdlib>

#include "platform/machine/dos.h"
#include "platform/machine/machine.h"

extern char** environ;

namespace dos {
namespace fs = std::filesystem;

namespace {

bool endsWithExe(std::string_view name) {
  if (name.size() < 4) return false;
  const std::string_view tail = name.substr(name.size() - 4);
  return tail[0] == '.' && std::tolower(static_cast<unsigned char>(tail[1])) == 'e' &&
         std::tolower(static_cast<unsigned char>(tail[2])) == 'x' &&
         std::tolower(static_cast<unsigned char>(tail[3])) == 'e';
}

// Only a program installed with the running one is started: "X.EXE" is the program x
// beside it. A data directory is data: nothing found there is ever run.
std::optional<fs::path> programPath(std::string_view program) {
  if (!endsWithExe(program) || program.find_first_of("\\/:") != std::string_view::npos) return std::nullopt;
  std::error_code error;
  fs::path folder = machine::active().dos().programFolder;
  if (folder.empty()) folder = fs::read_symlink("/proc/self/exe", error).parent_path();
  if (error || folder.empty()) return std::nullopt;
  std::string base(program.substr(0, program.size() - 4));
  for (char& c : base) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const fs::path beside = folder / base;
  if (!fs::is_regular_file(beside, error) || access(beside.c_str(), X_OK) != 0) return std::nullopt;
  return beside;
}

// A descriptor that becomes readable once the child has ended, so that the wait for it can
// sleep; -1 where the system gives none.
int childEndDescriptor(pid_t child) {
#ifdef SYS_pidfd_open
  return static_cast<int>(syscall(SYS_pidfd_open, child, 0));
#else
  (void)child;
  return -1;
#endif
}

}  // namespace

int spawnAndWait(std::string_view program, std::span<const std::string> arguments) {
  const auto path = programPath(program);
  if (!path) return -1;
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  if (argv.empty()) argv.push_back(const_cast<char*>(path->c_str()));
  argv.push_back(nullptr);

  machine::Machine& machine = machine::active();
  const std::string shared = std::to_string(machine.sharedDescriptor());
  setenv("TEV_SHARED_MACHINE", shared.c_str(), 1);
  pid_t child = 0;
  const int started = posix_spawn(&child, path->c_str(), nullptr, nullptr, argv.data(), environ);
  unsetenv("TEV_SHARED_MACHINE");
  if (started != 0) return -1;

  const int ended = childEndDescriptor(child);
  int status = 0;
  pid_t done = 0;
  while ((done = waitpid(child, &status, WNOHANG)) == 0) machine.host().serveWhileChildRuns(machine, ended);
  if (ended >= 0) ::close(ended);
  if (done != child) return -1;
  machine.catchUpWithSharedClock();
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// The signal comes when the thread that started the child ends; the parent starts it from its
// one program thread, which ends only with the parent. A parent gone before this was set is
// seen by the child's changed parent.
void hangUpWithParent(const machine::SharedState& shared) {
  prctl(PR_SET_PDEATHSIG, SIGHUP);
  if (getppid() != shared.ownerProcess) raise(SIGHUP);
}

}  // namespace dos
