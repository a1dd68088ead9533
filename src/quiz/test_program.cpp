#include "quiz/test_program.h"

#include "platform/machine/dos.h"
#include "platform/machine/machine.h"
#include "platform/pcx/toolkit.h"
#include "platform/results/results_log.h"
#include "platform/ygraphics/ygraphics.h"
#include "quiz/ask_question.h"
#include "quiz/attempt_log.h"
#include "quiz/commands.h"
#include "quiz/exits.h"
#include "quiz/question_reader.h"
#include "quiz/quiz_state.h"
#include "quiz/test_result.h"
#include "quiz/test_screen.h"

namespace quiz {
namespace {

std::FILE* openArgument(int argc, const char* const argv[], int index) {
  return index < argc && argv[index] ? dos::openStream(argv[index], "rb") : nullptr;
}

void startUp(int argc, const char* const argv[]) {
  resetTestProgram(machine::active());  // the program's start: the one machine it runs on
  registerOutsideEnd();
  run.tev_baza = openArgument(argc, argv, 1);
  run.tev_sc = openArgument(argc, argv, 2);
  if (!run.tev_baza) failStartUpCheck("tev_baza != NULL", 124);
  if (!run.tev_sc) failStartUpCheck("tev_sc != NULL", 125);
  // A list too short to say how many questions it has asks none.
  run.questionCount = readCaseWord(run.tev_sc).value_or(0);

  ygraphics::open();
  pcx::selectDisplayType(pcx::kEga640x350);
  installFont();
  drawTestScreen();

  run.buff_pcx = static_cast<std::uint8_t*>(dos::allocate(format::kMaxPictureSize));
  if (!run.buff_pcx) failStartUpCheck("buff_pcx != NULL", 144);
  locateIndex();
  run.imageShown = false;
  beginAttempt(argv[2]);
}

// A question that cannot be read is passed over: nothing is shown and nothing counted.
void askNextQuestion(std::int16_t number) {
  const auto offset = findQuestion(number);
  if (!offset) return;
  const int kind = readQuestion(*offset);
  if (kind == kNotReadable) return;
  logQuestion(number, kind);
  ++run.shownCount;
  run.rowOffset = askQuestion(kind);
  waitCommandKey();
  if (run.imageShown) {
    clearToLayout();
    run.imageShown = false;
  }
}

}  // namespace

void resetTestProgram(machine::Machine& machine) {
  ygraphics::resetState(machine);
  pcx::resetState(machine);
  results::resetState();
  run = QuizRun{};
  resetAttemptLog();
}

void runTestProgram(int argc, const char* const argv[]) {
  startUp(argc, argv);
  for (int i = 0; i < run.questionCount; ++i) {
    // A list that ends before its count ends the test.
    const auto number = readCaseWord(run.tev_sc);
    if (!number) break;
    askNextQuestion(*number);
  }
  // The result is reached when its window shows: a run ended there was completed.
  logCompleted();
  showTestResult();
  dos::release(run.buff_pcx);
  run.buff_pcx = nullptr;
  exitToTev();
}

}  // namespace quiz
