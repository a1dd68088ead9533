#pragma once
// The replay program's state for the whole run, in every area it is made of, back to how
// the program starts. The program's start calls it, and so do tests, which run the
// program or its parts many times in one process.

namespace shell {

void resetReplayProgram();

}  // namespace shell
