#pragma once
// The knowledge test program from its start: the question base and the case list named by
// its two arguments, the graphics mode, its font and screen layout, then every question of
// the list and the result. It never returns; every way it ends is in exits.h.

namespace machine {
class Machine;
}

namespace quiz {

[[noreturn]] void runTestProgram(int argc, const char* const argv[]);

// Every area of the program back to its state before a run: the drawing layer and the picture
// toolkit on the machine given, the results log, the run's state and its attempt record. The
// program's start calls it, and so do tests, which run the program or its parts many times in
// one process.
void resetTestProgram(machine::Machine& machine);

}  // namespace quiz
