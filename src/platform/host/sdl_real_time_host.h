#pragma once
// What the SDL host of a program and that of a child program have in common: real time
// from the shared origin, timer interrupts run as they fall due, waits that sleep, and
// sound through SDL audio.

#include <cstdint>

#include "platform/host/sdl_audio.h"
#include "platform/machine/host_interface.h"

namespace host {

class RealTimeHost : public machine::HostInterface {
 public:
  void poll(machine::Machine& machine) override;
  void waitForKey(machine::Machine& machine) override;
  void waitForInterrupt(machine::Machine& machine) override;
  void serveWhileChildRuns(machine::Machine& machine) override;
  void queueAudio(std::span<const std::int16_t> samples, int sampleRate) override;
  std::optional<machine::ClockReading> readRealTimeClock(machine::Machine& machine) override;

 protected:
  enum class KeysGo { ToProgram, ToChild };
  // Takes in the host's events and shows page 0 when a frame is due.
  virtual void serveEvents(machine::Machine& machine, KeysGo keys) = 0;
  // Sleeps for up to the given time; the host's events may end it early.
  virtual void sleepMs(int ms) = 0;

 private:
  static bool quitRequested(machine::Machine& machine);
  std::uint64_t runDueInterrupts(machine::Machine& machine);
  void serve(machine::Machine& machine, KeysGo keys);

  std::int64_t lastPollNs_ = 0;
  SdlAudio audio_;
};

}  // namespace host
