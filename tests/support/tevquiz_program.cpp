// Linked into the tests that run parts of tevquiz: its reset, in every area, for each machine.
#include "quiz/test_program.h"
#include "support/program_resets.h"

namespace {

const support::ProgramReset tevquizReset{quiz::resetTestProgram};

}  // namespace
