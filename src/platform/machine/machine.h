#pragma once
// The emulated PC that both programs run on. Its devices are what the programs reach:
// video memory, keyboard, timer, ports, speaker and converter, interrupt vectors, memory
// and DOS. Time moves and the host is served only at service points (keyboard calls,
// delays, waits).

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "platform/machine/dos_state.h"
#include "platform/machine/host_interface.h"
#include "platform/machine/interrupts.h"
#include "platform/machine/keyboard.h"
#include "platform/machine/memory.h"
#include "platform/machine/ports.h"
#include "platform/machine/shared_state.h"
#include "platform/machine/sound_output.h"
#include "platform/machine/video.h"

namespace machine {

class Machine {
 public:
  // A machine of its own, or one on state shared with a parent program.
  Machine();
  Machine(SharedState& shared, int sharedDescriptor);
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  Video& video() { return video_; }
  Keyboard& keyboard() { return keyboard_; }
  Ports& ports() { return ports_; }
  SoundOutput& sound() { return sound_; }
  Memory& memory() { return memory_; }
  DosState& dos() { return dos_; }
  SharedState& shared() { return shared_; }
  // Which program of the shared machine this one is: a machine of its own is the parent's.
  Waiter waiter() const { return ownMapping_ ? Waiter::Parent : Waiter::Child; }
  // The descriptor a child program maps the shared state from.
  int sharedDescriptor() const { return sharedDescriptor_; }

  std::uint8_t in(std::uint16_t port) const { return ports_.in(port); }
  void out(std::uint16_t port, std::uint8_t value) { ports_.out(port, value); }

  const InterruptVector& vector(std::uint8_t number) const { return vectors_[number]; }
  void setVector(std::uint8_t number, const InterruptVector& vector) { vectors_[number] = vector; }
  // A software interrupt: calls the routine the vector points at, if any.
  void interrupt(std::uint8_t number, Registers& registers);

  // Time, in timer input clocks since the run began. Each program keeps its own; the
  // shared clock is the latest either has reached.
  std::uint64_t clock() const { return clock_; }
  // After a child program ran: the time it reached under a virtual-time host.
  void catchUpWithSharedClock();
  std::uint64_t nextInterruptClock() const { return nextInterruptClock_; }
  // Serves every timer interrupt due up to the given clock and moves the clock there.
  // Returns how many were served. Ticks that would only end their interrupt are served at
  // once, as the timer's routine tells them (TickOutlook), unless port writes are observed.
  std::uint64_t runTimerUntil(std::uint64_t clock);
  // After how many timer ticks the program can see what the timer's routine changes; 1 when
  // the routine does not tell, kNoTicks when nothing is to come.
  std::uint64_t ticksUntilChange() const;
  std::uint64_t interruptsServed() const { return interruptsServed_; }
  // Channel 0 was programmed anew: its next interrupt comes one full period from now.
  void restartTimerPeriod();

  // Halts until the next hardware interrupt has been served.
  void waitForInterrupt();
  // Halts until the clock reaches the given clock, every interrupt up to it served.
  void waitUntilClock(std::uint64_t clock);
  // Lets the host pump its events and present the screen, without waiting.
  void servicePoint();
  // The window was closed or a signal (Ctrl+C, SIGTERM, SIGHUP) came, here or in the parent's
  // or child's program: the run ends through the program's teardown with exit code 0, or
  // 128 + the signal.
  void endRunIfQuitRequested();

  // The BIOS count of 18.2 Hz ticks since midnight, which DOS's time of day is read from.
  std::uint32_t biosTickCount() const { return biosTickCount_; }
  void setBiosTickCount(std::uint32_t ticks) { biosTickCount_ = ticks; }

  HostInterface& host();
  HostInterface* attachedHost() { return host_; }
  void attachHost(HostInterface* host);
  // The end of the sound: the devices hand the host the last of it, and the host finishes
  // its output.
  void finishSound();

  // The program's teardown, run with the exit code when the run ends from outside it (window
  // closed, Ctrl+C, key script exhausted).
  void setTeardown(std::function<void(int exitCode)> teardown) { teardown_ = std::move(teardown); }
  // Ends the run: the program's teardown (none when the program has done its own), the
  // message on standard error, then the owner of the run ends it with the exit code.
  [[noreturn]] void endRun(int exitCode, std::string_view message);
  // The owner of the run (the session): what has to happen at every end of a run, then the
  // end of the process. It must not return. Without one, endRun ends the process itself.
  void setExitHandler(std::function<void(int)> handler) { exitHandler_ = std::move(handler); }
  // Deletes the files the program created and has not deleted: its snapshots.
  void removeLeftoverFiles();

 private:
  void resetDevices();
  // How many of the coming ticks may be served at once.
  std::uint64_t quietTicksAhead() const;
  static void biosTimerRoutine(Machine& machine, void* context, Registers& registers);

  std::unique_ptr<SharedMapping> ownMapping_;
  SharedState& shared_;
  int sharedDescriptor_;
  Video video_;
  Keyboard keyboard_;
  Ports ports_;
  SoundOutput sound_{*this};
  Memory memory_;
  DosState dos_;
  VectorTable vectors_{};
  std::uint64_t clock_ = 0;
  std::uint64_t nextInterruptClock_ = 0;
  std::uint64_t interruptsServed_ = 0;
  std::uint32_t biosTickCount_ = 0;
  HostInterface* host_ = nullptr;
  std::function<void(int)> teardown_;
  std::function<void(int)> exitHandler_;
  bool ending_ = false;
};

// The machine the running program stands on.
Machine& active();
void setActive(Machine* machine);

}  // namespace machine
