// Waking the waits of the programs on a shared machine.
#include <unistd.h>

#include <cerrno>

#include "platform/machine/shared_state.h"

namespace machine {

void wake(SharedState& state, Waiter waiter) {
  const int descriptor = state.wakeDescriptors[static_cast<int>(waiter)];
  if (descriptor < 0) return;
  const int interrupted = errno;  // a signal handler leaves errno as it found it
  const std::uint64_t one = 1;
  // A full counter is readable already; nothing else can fail here that a wait would notice.
  (void)!write(descriptor, &one, sizeof one);
  errno = interrupted;
}

void takeWakes(SharedState& state, Waiter waiter) {
  const int descriptor = state.wakeDescriptors[static_cast<int>(waiter)];
  std::uint64_t count = 0;
  if (descriptor >= 0) (void)!read(descriptor, &count, sizeof count);
}

void requestEnd(SharedState& state, int exitCode) {
  if (!state.quitRequested.load()) {
    state.quitExitCode.store(exitCode);
    state.quitRequested.store(1);
  }
  wake(state, Waiter::Parent);
  wake(state, Waiter::Child);
}

}  // namespace machine
