#include "program_run.h"

#include <gtest/gtest.h>

#include "shell/start_up.h"
#include "ui/notices.h"

namespace shelltest {

ProgramRun runProgram(support::HeadlessMachine&) {
  ui::statusSave = {};  // the buffer of an earlier run's machine is gone with it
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
