// The shared state in the page: each program is a module instance of its own memory, so a
// child gets a copy of its parent's state when it attaches, and the page copies the child's
// back into the parent when the child ends (the parent is suspended meanwhile).
#include <cstring>
#include <new>

#include "platform/machine/shared_state.h"

extern "C" {
// Copies the parent's state into `state`; false when the page holds none for this program.
bool tev_web_take_parent_state(void* state, unsigned size);
// The state the page copies back to the parent at the end of this program.
void tev_web_note_shared_state(void* state, unsigned size);
}

namespace machine {
namespace {

// No descriptor is handed down in the page; the page knows the state by its address.
constexpr int kInPage = 0;

SharedState* newState() {
  auto* state = new (std::nothrow) SharedState{};
  if (state) tev_web_note_shared_state(state, sizeof(SharedState));
  return state;
}

}  // namespace

std::unique_ptr<SharedMapping> SharedMapping::create() {
  SharedState* state = newState();
  if (!state) return nullptr;
  state->video.mode = VideoMode::Text;
  std::memset(state->video.text.cells, ' ', sizeof state->video.text.cells);
  state->script.exhaustedSinceClock = kNever;
  state->runEndCode.store(-1);
  // The page wakes a suspended program itself.
  for (std::int32_t& wakes : state->wakeDescriptors) wakes = -1;
  return std::unique_ptr<SharedMapping>(new SharedMapping(kInPage, state));
}

std::unique_ptr<SharedMapping> SharedMapping::attach(int) {
  SharedState* state = newState();
  if (!state) return nullptr;
  if (!tev_web_take_parent_state(state, sizeof(SharedState))) {
    delete state;
    return nullptr;
  }
  return std::unique_ptr<SharedMapping>(new SharedMapping(kInPage, state));
}

// The state stays to the end of the module instance: the page copies it from there.
SharedMapping::~SharedMapping() = default;

}  // namespace machine
