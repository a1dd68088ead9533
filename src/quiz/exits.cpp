/*
 * Ends the program along one path whatever the reason: write the attempt record, close the files,
 * leave graphics, then exit with a code. An end from outside shares the first three steps but
 * leaves the exit itself to its caller.
 */
#include "quiz/exits.h"

#include <cstdio>

#include "platform/machine/dos.h"
#include "platform/ygraphics/ygraphics.h"
#include "quiz/attempt_log.h"
#include "quiz/quiz_state.h"

namespace quiz {
namespace {

constexpr const char* kSourceName = "tevquiz";

void closeFiles() {
  dos::closeAllStreams();
  // The streams are closed by now, so the pointers are cleared to keep stale handles from being
  // used.
  run.tev_baza = nullptr;
  run.tev_sc = nullptr;
}

void tearDown() {
  closeFiles();
  ygraphics::close();
}

// A run ended from outside leaves the test before its result, unless it was shown.
void tearDownFromOutside(int exitCode) {
  writeAttemptRecord(exitCode);
  tearDown();
}

[[noreturn]] void endProgram(int exitCode) {
  writeAttemptRecord(exitCode);
  tearDown();
  dos::exitProgram(exitCode);
}

}  // namespace

void registerOutsideEnd() { dos::setOutsideEndTeardown(tearDownFromOutside); }

void exitToDos() { endProgram(0); }

void exitToTev() { endProgram(10); }

void failStartUpCheck(const char* condition, unsigned line) {
  std::fprintf(stderr, "Assertion failure: '%s' on line %u in file '%s'\n", condition, line, kSourceName);
  endProgram(1);
}

}  // namespace quiz
