#include "program_run.h"

#include <gtest/gtest.h>

#include "platform/pcx/toolkit.h"
#include "shell/start_up.h"
#include "ui/notices.h"

namespace shelltest {

ProgramRun runProgram(support::HeadlessMachine&) {
  // Buffers that an earlier run took from its machine's memory are gone with it.
  ui::statusSave = {};
  pcx::setImageWorkBuffer(nullptr, 0);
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
