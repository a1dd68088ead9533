/*
 * Prints one message to standard error for each kind of file trouble and hands back the exit code,
 * or for refusedAsThere whether to stop.
 */
#include "command_outcomes.h"

#include <cerrno>
#include <cstdio>

#include "commands.h"
#include "common/files.h"

namespace tevkit {

namespace fs = std::filesystem;

int cannot(const std::string& what, const std::string& path) {
  std::fprintf(stderr, "tevkit: cannot %s %s\n", what.c_str(), path.c_str());
  return kProblems;
}

int unreadable(const std::string& path, const std::string& why) {
  std::fprintf(stderr, "tevkit: %s: %s\n", path.c_str(), why.c_str());
  return kProblems;
}

int unwritten(const fs::path& path) {
  // Copied first, because the calls below may change errno.
  const int cause = errno;
  std::fprintf(stderr, "tevkit: cannot write %s: %s\n", path.string().c_str(), whyNotWritten(path, cause).c_str());
  return kProblems;
}

bool refusedAsThere(const fs::path& path, bool force) {
  std::error_code error;
  // symlink_status does not follow links, so a dangling link counts as there too.
  if (force || fs::symlink_status(path, error).type() == fs::file_type::not_found) return false;
  std::fprintf(stderr, "tevkit: %s is there already (--force writes over it)\n", path.string().c_str());
  return true;
}

}  // namespace tevkit
