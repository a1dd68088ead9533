#pragma once
// The loop the replay program runs for the rest of its life once the main screen is laid
// out; the program ends from inside a command.

namespace shell {

[[noreturn]] void runCommandLoop();

}  // namespace shell
