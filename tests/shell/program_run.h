#pragma once
// Runs the replay program inside the test on a headless machine, to the end of its run.

#include <string>
#include <string_view>

#include "support/headless_machine.h"

namespace shelltest {

struct ProgramRun {
  int exitCode = -1;
  std::string standardOutput;
};

// The whole program from its start; the run ends by one of its exits or when the key
// script is used up (exit code 124).
ProgramRun runProgram(support::HeadlessMachine& m);

}  // namespace shelltest
