#include "quiz/exits.h"

#include <cstdio>

#include "platform/machine/dos.h"
#include "platform/machine/machine.h"
#include "platform/ygraphics/ygraphics.h"
#include "quiz/attempt_log.h"
#include "quiz/quiz_state.h"

namespace quiz {
namespace {

constexpr const char* kSourceName = "tevquiz";

void closeFiles() {
  dos::closeAllStreams();
  run.tev_baza = nullptr;
  run.tev_sc = nullptr;
}

void tearDown() {
  closeFiles();
  ygraphics::close();
}

// A run ended from outside leaves the test before its result, unless it was shown.
void tearDownFromOutside() {
  writeAttemptRecord(machine::active().shared().runEndCode.load());
  tearDown();
}

[[noreturn]] void endProgram(int exitCode) {
  writeAttemptRecord(exitCode);
  tearDown();
  std::fflush(stdout);
  machine::Machine& machine = machine::active();
  machine.setTeardown(nullptr);  // done above
  machine.endRun(exitCode, "");
}

}  // namespace

void registerOutsideEnd() { machine::active().setTeardown(tearDownFromOutside); }

void exitToDos() { endProgram(0); }

void exitToTev() { endProgram(10); }

void failStartUpCheck(const char* condition, unsigned line) {
  std::fprintf(stderr, "Assertion failure: '%s' on line %u in file '%s'\n", condition, line, kSourceName);
  endProgram(1);
}

}  // namespace quiz
