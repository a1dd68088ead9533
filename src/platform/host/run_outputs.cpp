/*
 * Reports output files that could not be written and remembers the failure in the machine's shared
 * state, where runExitCode finds it, so the exit code has to be asked for after the last output.
 */
#include "platform/host/run_outputs.h"

#include <cstdio>

#include "platform/host/page_shot.h"

namespace host {

void tellOutputFailed(machine::Machine& machine, const std::string& what, const std::string& file,
                      const std::string& why) {
  std::fprintf(stderr, "cannot write %s %s: %s\n", what.c_str(), file.c_str(), why.c_str());
  machine.shared().outputFailed.store(1);
}

bool writeScreenshot(machine::Machine& machine, const std::string& file) {
  const std::string why = takePageShot(machine.video().page(0), file);
  if (why.empty()) return true;
  tellOutputFailed(machine, "the screenshot", file, why);
  return false;
}

int runExitCode(machine::Machine& machine, int programExitCode) {
  // A failure outranks the program's own code, even a non-zero one.
  return machine.shared().outputFailed.load() ? kOutputFailedExitCode : programExitCode;
}

}  // namespace host
