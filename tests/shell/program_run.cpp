/*
 * Runs the replay program with its standard output captured and turns the RunEnded exception into
 * the exit code, which otherwise stays -1.
 */
#include "program_run.h"

#include <gtest/gtest.h>

#include "shell/start_up.h"

namespace shelltest {

ProgramRun runProgram(support::HeadlessMachine&) {
  ProgramRun run;
  testing::internal::CaptureStdout();
  try {
    shell::runReplayProgram();
  } catch (const support::RunEnded& end) {
    run.exitCode = end.exitCode;
  }
  run.standardOutput = testing::internal::GetCapturedStdout();
  return run;
}

}  // namespace shelltest
