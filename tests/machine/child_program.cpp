// A child program for the process tests: attaches to its parent's machine, optionally
// takes one key from the shared keyboard and marks it on the shared screen, and ends with
// the exit code it is given.
#include <cstdlib>
#include <string_view>

#include "platform/host/session.h"

int main(int argc, char** argv) {
  host::Session session;
  machine::Machine& machine = session.machine();
  if (argc > 2 && std::string_view(argv[2]) == "key") {
    const machine::KeyEntry key = machine.keyboard().readKey();
    machine.video().page(0)[1][1] = key.scanCode;
  }
  session.end(argc > 1 ? std::atoi(argv[1]) : 0);
}
