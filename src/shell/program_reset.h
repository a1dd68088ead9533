#pragma once
// The replay program's state for the whole run, in every area it is made of, back to how
// the program starts. The program's start calls it, and so do tests, which run the
// program or its parts many times in one process.

namespace machine {
class Machine;
}

namespace shell {

// The areas that draw and time are handed the machine the program runs on.
void resetReplayProgram(machine::Machine& machine);

}  // namespace shell
