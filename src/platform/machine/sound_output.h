#pragma once
// The machine's sound: the speaker and the converter on the printer port, present from
// power-on and listening to the port writes. The sound driver's ticks set the sample
// periods: each end of interrupt closes one, and what both devices sound over it becomes
// one sample, handed to the host at the rate of the ticks, a few milliseconds at a time.
// Ticks at the BIOS rate carry no sample; they give silence at the last rate, so that the
// sound keeps time with the clock.

#include <cstdint>
#include <vector>

#include "platform/machine/converter.h"
#include "platform/machine/speaker.h"

namespace machine {

class Machine;

class SoundOutput {
 public:
  explicit SoundOutput(Machine& machine) : machine_(machine) {}
  SoundOutput(const SoundOutput&) = delete;
  SoundOutput& operator=(const SoundOutput&) = delete;

  // Every write to 20h, 42h, 61h and 378h, once the port has taken it.
  void portWritten(std::uint16_t port, std::uint8_t value, std::uint64_t clock);
  // The ends of interrupt of `count` ticks `period` clocks apart from `first`, whose routine
  // wrote nothing else: as if each had been written.
  void quietTicksEnded(std::uint64_t first, std::uint64_t period, std::uint64_t count);
  // Hands the host the samples not yet sent.
  void flush();

 private:
  void endPeriod(std::uint64_t clock);
  // Whether a period of that length from the current one's start would carry no sample.
  bool silentPeriodAhead(std::uint64_t period) const;
  void useSamplePeriod(std::uint32_t period);
  void emit(float value);

  Machine& machine_;
  Speaker speaker_;
  Converter converter_;
  std::uint64_t periodStart_ = 0;
  bool started_ = false;
  std::uint32_t samplePeriod_ = 0;   // clocks per sample; 0 before the first fast tick
  std::uint64_t carriedClocks_ = 0;  // part of a long period not yet given a sample
  float follow_ = 0;                 // coefficient of the baseline, for a cutoff near 20 Hz
  std::vector<float> pending_;
};

}  // namespace machine
