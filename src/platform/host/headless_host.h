#pragma once
// The headless host: no window and no sound card; keys come from a key script and time is
// virtual, moving only while the program waits. The same script always gives the same
// pixels, sound and exit code.

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/host/key_script.h"
#include "platform/host/resampler.h"
#include "platform/host/wav_writer.h"
#include "platform/machine/host_interface.h"

namespace machine {
class Machine;
}

namespace host {

// Once the script is used up, this much virtual time ends the run.
inline constexpr std::uint64_t kExhaustedRunLimitMs = 60000;
// The rate of the sound output (TEV_AUDIO_OUT).
inline constexpr int kAudioOutRate = 48000;

std::uint64_t clocksOfMs(std::uint64_t ms);

class HeadlessHost : public machine::HostInterface {
 public:
  explicit HeadlessHost(KeyScript script);

  void poll(machine::Machine& machine) override;
  void waitForKey(machine::Machine& machine) override;
  void waitForInterrupt(machine::Machine& machine) override;
  void waitUntilClock(machine::Machine& machine, std::uint64_t clock) override;
  void serveWhileChildRuns(machine::Machine& machine, int childEnded) override;
  void queueAudio(std::span<const float> samples, double sampleRate) override;
  void finishAudio() override;
  std::optional<machine::ClockReading> readRealTimeClock(machine::Machine& machine) override;

  // Moves virtual time on as a wait would: timer interrupts run and timed keys are pressed.
  void advanceTo(machine::Machine& machine, std::uint64_t clock);
  void advanceMs(machine::Machine& machine, std::uint64_t ms);

  void setAudioOutput(std::unique_ptr<WavWriter> output) { audio_ = std::move(output); }

 private:
  const ScriptItem* nextItem(machine::Machine& machine) const;
  void useItem(machine::Machine& machine);
  bool keyAhead(machine::Machine& machine) const;
  // The clock at which the next timed key is pressed, looking past shots.
  std::optional<std::uint64_t> nextTimedKeyClock(machine::Machine& machine) const;
  void writeShotsAhead(machine::Machine& machine);
  // Runs the timer to the clock, ending the run on the way when asked to: every
  // kQuitLookMs of virtual time, a few microseconds of work at the fastest timer.
  void runTimerServingQuit(machine::Machine& machine, std::uint64_t target);
  static constexpr std::uint64_t kQuitLookMs = 10;
  [[noreturn]] void endExhausted(machine::Machine& machine);

  KeyScript script_;
  std::unique_ptr<WavWriter> audio_;
  Resampler resampler_{kAudioOutRate};
};

}  // namespace host
