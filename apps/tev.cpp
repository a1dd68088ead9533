// The replay program.
#include "platform/host/session.h"
#include "shell/start_up.h"

int main() {
  host::Session session;
  return shell::runReplayProgram();
}
