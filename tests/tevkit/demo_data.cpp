/*
 * Finds the demo data under the build directory and runs the built tool through a shell, reading
 * its output and errors as one stream to the end before it collects the exit code.
 */
#include "demo_data.h"

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>

#include "support/temp_directory.h"

namespace tevkittest {

std::filesystem::path demoData() { return support::buildDirectory() / "demo" / "data"; }

int runTevkit(const std::string& arguments, std::string* output, const std::string& before) {
  const std::string command =
      before + (support::buildDirectory() / "tools" / "tevkit" / "tevkit").string() + " " + arguments + " 2>&1";
  std::FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return -1;
  std::string text;
  char buffer[4096];
  while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) text.append(buffer, n);
  const int status = pclose(pipe);
  if (output) *output = text;
  // A shell ended by a signal gives -1, as a failed popen does.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace tevkittest
