/*
 * Keeps a SharedState in a memory file, so that processes mapping the same descriptor see the same
 * bytes. Creating sizes, maps and initialises it; attaching maps it and leaves the contents alone.
 * The resulting SharedMapping owns descriptor and mapping until its destructor.
 */
#include "platform/machine/shared_state.h"

#include <fcntl.h>
#include <sys/eventfd.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <new>

namespace machine {
namespace {

SharedState* mapState(int descriptor) {
  void* address = mmap(nullptr, sizeof(SharedState), PROT_READ | PROT_WRITE, MAP_SHARED, descriptor, 0);
  return address == MAP_FAILED ? nullptr : static_cast<SharedState*>(address);
}

}  // namespace

std::unique_ptr<SharedMapping> SharedMapping::create() {
  // Not close-on-exec: the child program inherits it.
  const int descriptor = memfd_create("tev-machine", 0);
  if (descriptor < 0) return nullptr;
  // A new memory file is empty, and touching a mapped page past its end raises SIGBUS, so it is
  // sized before use.
  if (ftruncate(descriptor, sizeof(SharedState)) != 0) {
    close(descriptor);
    return nullptr;
  }
  SharedState* state = mapState(descriptor);
  if (!state) {
    close(descriptor);
    return nullptr;
  }
  new (state) SharedState{};
  // Not close-on-exec either, so that the child's waits can be woken.
  for (std::int32_t& wakes : state->wakeDescriptors) wakes = eventfd(0, EFD_NONBLOCK);
  state->video.mode = VideoMode::Text;
  std::memset(state->video.text.cells, ' ', sizeof state->video.text.cells);
  state->script.exhaustedSinceClock = kNever;
  state->runEndCode.store(-1);
  state->ownerProcess = getpid();
  return std::unique_ptr<SharedMapping>(new SharedMapping(descriptor, state));
}

std::unique_ptr<SharedMapping> SharedMapping::attach(int descriptor) {
  // On failure the descriptor stays open, still the caller's to close.
  SharedState* state = mapState(descriptor);
  if (!state) return nullptr;
  return std::unique_ptr<SharedMapping>(new SharedMapping(descriptor, state));
}

SharedMapping::~SharedMapping() {
  // Read from the mapping, so closed before it is unmapped; another process's inherited copies
  // stay open.
  for (const std::int32_t wakes : state_->wakeDescriptors)
    if (wakes >= 0) close(wakes);
  munmap(state_, sizeof(SharedState));
  close(descriptor_);
}

}  // namespace machine
