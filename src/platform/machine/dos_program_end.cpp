// The end of the running program, as DOS-style program code asks for it.
#include <cstdio>
#include <utility>

#include "platform/machine/dos.h"
#include "platform/machine/machine.h"

namespace dos {

void exitProgram(int exitCode) {
  std::fflush(stdout);
  machine::Machine& machine = machine::active();
  machine.setTeardown(nullptr);  // the program has done its own
  machine.endRun(exitCode, "");
}

void setOutsideEndTeardown(std::function<void(int exitCode)> teardown) {
  machine::active().setTeardown(std::move(teardown));
}

}  // namespace dos
