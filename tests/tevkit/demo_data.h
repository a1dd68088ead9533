#pragma once
// The built demo data set and the built tool, which these tests work on.

#include <filesystem>
#include <string>

namespace tevkittest {

std::filesystem::path demoData();
// Runs the built tevkit with the arguments (a shell command line); its exit code, and its
// standard output in *output when given. `before` are shell commands run first (ulimit).
int runTevkit(const std::string& arguments, std::string* output = nullptr, const std::string& before = "");

}  // namespace tevkittest
