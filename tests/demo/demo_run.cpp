/*
 * Gives each test its own copy of the demo data and runs the built programs there through the
 * shell, with their output discarded. A test therefore judges a run by its exit code and the files
 * it leaves in the copy. The key script comes from the caller, often from keysToReplay.
 */
#include "demo_run.h"

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>

#include "support/requirement.h"

namespace demotest {

namespace fs = std::filesystem;

void DemoRun::SetUp() {
  const fs::path data = support::buildDirectory() / "demo" / "data";
  if (!fs::exists(data / "tev.pdf")) SKIP_UNLESS_ON_CI("the demo data set is not built: " + data.string());
  fs::copy(data, dir_.path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

// The directory, keys and program path stand in single quotes and must not contain one; the
// arguments are unquoted, so the shell splits them into words.
int DemoRun::run(const char* program, const std::string& arguments, const std::string& keys) {
  const std::string command = "cd '" + dir_.path().string() + "' && TEV_HOST=headless TEV_KEYS='" + keys + "' '" +
                              (support::buildDirectory() / "apps" / program).string() + "' " + arguments +
                              " >/dev/null 2>&1";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string keysToReplay(int listPosition) {
  // Past the title's reveal and the two notices to the list, down to the incident, open it.
  std::string keys = "wait:3700 Enter Enter Enter";
  // Position 0 adds no Down; position 2 adds two before the final Enter.
  for (int i = 0; i < listPosition; ++i) keys += " Down";
  return keys + " Enter";
}

}  // namespace demotest
