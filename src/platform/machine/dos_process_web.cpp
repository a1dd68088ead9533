// Starting a child program in the page: the page runs the program's module as a second
// instance with a copy of this machine's shared state, while this program waits, suspended;
// the child's state (screen, keyboard buffer, clock, key script) comes back with its end.
#include "platform/machine/dos.h"
#include "platform/machine/machine.h"

extern "C" {
// Runs the program with its arguments (separated by NUL, ending in an empty one) on a copy of
// the state; the state comes back into it. The exit status, or -1 when it cannot be started.
int tev_web_run_child(const char* program, const char* arguments, void* state, unsigned size);
}

namespace dos {

int spawnAndWait(std::string_view program, std::span<const std::string> arguments) {
  std::string joined;
  for (const std::string& argument : arguments) joined.append(argument).push_back('\0');
  joined.push_back('\0');
  machine::Machine& machine = machine::active();
  const int status =
      tev_web_run_child(std::string(program).c_str(), joined.c_str(), &machine.shared(), sizeof(machine::SharedState));
  if (status >= 0) machine.catchUpWithSharedClock();
  return status;
}

// The parent waits suspended in the same page while its child runs: it cannot end first.
void hangUpWithParent(const machine::SharedState&) {}

}  // namespace dos
