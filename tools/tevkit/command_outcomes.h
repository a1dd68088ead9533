#pragma once
// What the commands tell on standard error when a file stands in their way, each returning
// the exit code that goes with it.

#include <filesystem>
#include <string>

namespace tevkit {

// "tevkit: cannot WHAT PATH"; kProblems.
int cannot(const std::string& what, const std::string& path);
// "tevkit: PATH: WHY" of a file that cannot be read; kProblems.
int unreadable(const std::string& path, const std::string& why);
// Why a write failed; called at once after it, while errno still tells its cause. kProblems.
int unwritten(const std::filesystem::path& path);
// A file that is there already is written over only with --force; true, and told, when not.
bool refusedAsThere(const std::filesystem::path& path, bool force);

}  // namespace tevkit
