#pragma once
// The part of the machine that a parent program and the child it starts share, as the
// two programs shared one PC: video memory, the keyboard buffer, the clock, the place in
// a headless key script, and how the run ends. Plain data in one shared mapping.

#include <atomic>
#include <cstdint>
#include <memory>

#include "platform/machine/keyboard.h"
#include "platform/machine/video.h"

namespace machine {

inline constexpr std::uint64_t kNever = ~std::uint64_t{0};

struct ScriptProgress {
  std::uint32_t nextItem;
  std::uint64_t anchorClock;          // when the last item was used
  std::uint64_t exhaustedSinceClock;  // kNever while items remain
};

struct SharedState {
  VideoState video;
  KeyboardBufferState keyboard;
  std::atomic<std::uint64_t> clock;  // timer input clocks since the run began
  // Under a real-time host: the monotonic time in nanoseconds at which clock 0 was, so
  // that a child's host keeps the parent's time.
  std::atomic<std::int64_t> realTimeOriginNs;
  ScriptProgress script;
  std::atomic<std::int32_t> quitRequested;  // the window was closed or a signal asked for the end
  // The exit code asked for with it: 0 when the user closed the window, 128 + the signal, 1
  // when the display was lost. Set before quitRequested, so that either program ends with it.
  std::atomic<std::int32_t> quitExitCode;
  std::atomic<std::int32_t> runEndCode;    // -1 while the run goes on
  std::atomic<std::int32_t> outputFailed;  // a screenshot or the sound file could not be written
  std::int32_t ownerProcess;               // the process of the program that made the machine
  // What a sleeping wait of the parent (0) or the child (1) watches, besides its host's own
  // events: a descriptor that is readable once the program has been woken (-1: none, then
  // the wait sleeps in short steps). The child inherits both.
  std::int32_t wakeDescriptors[2];
};

// The programs that wait on a shared machine: the one that started the run, and its child.
enum class Waiter : std::uint8_t { Parent = 0, Child = 1 };
// Wakes the program's waits: the other program has put a key in for it or drawn on the
// screen it shows. Safe in a signal handler.
void wake(SharedState& state, Waiter waiter);
// The program has seen its wakes: its descriptor is not readable until the next.
void takeWakes(SharedState& state, Waiter waiter);
// Asks for the end of the run with the exit code it is to end with, unless an end was asked
// for already, and wakes both programs. Safe in a signal handler.
void requestEnd(SharedState& state, int exitCode);

// A SharedState in memory that a child process can map: created anew, or attached
// from the descriptor that the parent handed down.
class SharedMapping {
 public:
  static std::unique_ptr<SharedMapping> create();
  static std::unique_ptr<SharedMapping> attach(int descriptor);
  ~SharedMapping();
  SharedMapping(const SharedMapping&) = delete;
  SharedMapping& operator=(const SharedMapping&) = delete;

  SharedState& state() { return *state_; }
  int descriptor() const { return descriptor_; }

 private:
  SharedMapping(int descriptor, SharedState* state) : descriptor_(descriptor), state_(state) {}
  int descriptor_;
  SharedState* state_;
};

}  // namespace machine
