// Linked into the tests that run parts of tev: its reset, in every area, for each machine.
#include "shell/program_reset.h"
#include "support/program_resets.h"

namespace {

const support::ProgramReset tevReset{shell::resetReplayProgram};

}  // namespace
