// The sound driver, the machine's speaker and converter and the host's resampling, at
// 11 932 ticks a second: what one second of sound costs. `cpu_per_sound_second` is the processor time of one second of
// sound; 10 ms of it would be 1 % of a core.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "platform/host/headless_host.h"
#include "platform/machine/dos.h"
#include "platform/machine/machine.h"
#include "sound/sound_driver.h"
#include "sound/sound_state.h"

namespace {

void playForever(machine::Machine& machine, std::uint8_t device) {
  constexpr std::uint16_t kLength = 60000;
  auto* clip = static_cast<std::uint8_t*>(dos::allocate(kLength));
  for (int i = 0; i < kLength; ++i) clip[i] = static_cast<std::uint8_t>(128 + 100 * std::sin(i * 0.05));
  const machine::FarPointer pointer = machine.memory().farPointerOf(clip);
  machine::Registers registers;
  registers.ax = static_cast<std::uint16_t>(device << 8);
  registers.bx = kLength;
  registers.cx = 0xFFFF;
  registers.ds = pointer.segment;
  registers.dx = pointer.offset;
  machine.interrupt(machine::vector::SoundDriver, registers);
}

// state.range(0): -1 idle, else the play request's code (0 speaker, 5 converter).
void SoundSecond(benchmark::State& state) {
  // Idle, the speaker and the converter side by side.
  state.SetLabel("CPU of the sound driver, its device and the resampling, per second of sound");
  machine::Machine machine;
  // A key far ahead, so that the script is never used up and the run never ends.
  host::HeadlessHost host{*host::KeyScript::parse("wait:4000000000 Esc")};
  host.setAudioOutput(std::make_unique<host::WavWriter>("/dev/null"));
  machine::setActive(&machine);
  machine.attachHost(&host);
  sound::resetState(machine);
  sound::installSoundDriver();
  if (state.range(0) >= 0) playForever(machine, static_cast<std::uint8_t>(state.range(0)));
  for (auto _ : state) host.advanceMs(machine, 1000);
  state.counters["cpu_per_sound_second"] =
      benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  sound::removeSoundDriver();
  machine::setActive(nullptr);
}

BENCHMARK(SoundSecond)->Arg(-1)->Arg(0)->Arg(5)->ArgName("device")->Unit(benchmark::kMillisecond);

}  // namespace
