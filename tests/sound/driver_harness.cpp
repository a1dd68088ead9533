/*
 * Talks to the sound driver as a program does, by raising its interrupt with a set of registers,
 * and keeps what reaches the two sample ports. The helpers that play a clip or ask for the status
 * fill in the registers and go through one function, which hands them back as the handler left
 * them. A recorder holds the ports' write observer from construction to destruction.
 */
#include "driver_harness.h"

#include <cstring>

#include "platform/machine/dos.h"
#include "sound/sound_driver.h"

namespace soundtest {

PortRecorder::PortRecorder(machine::Machine& machine) : machine_(machine) {
  machine.ports().setWriteObserver([this](std::uint16_t port, std::uint8_t value, std::uint64_t clock) {
    if (port == machine::port::PitCounter2 || port == machine::port::PrinterData)
      writes_.push_back({port, value, clock});
  });
}

PortRecorder::~PortRecorder() { machine_.ports().setWriteObserver({}); }

std::vector<std::uint8_t> PortRecorder::values(std::uint16_t port) const {
  std::vector<std::uint8_t> values;
  for (const PortWrite& write : writes_)
    if (write.port == port) values.push_back(write.value);
  return values;
}

machine::Registers request(machine::Machine& machine, machine::Registers registers) {
  machine.interrupt(machine::vector::SoundDriver, registers);
  return registers;
}

machine::Registers request(machine::Machine& machine, std::uint8_t ah, std::uint8_t al) {
  machine::Registers registers;
  registers.ax = static_cast<std::uint16_t>(ah << 8 | al);
  return request(machine, registers);
}

// AL goes in as 5Ah, so a handler that left it alone would hand back that value instead of a
// state.
std::uint8_t status(machine::Machine& machine) { return request(machine, sound::request::Status, 0x5A).al(); }

machine::FarPointer placeClip(machine::Machine& machine, std::span<const std::uint8_t> samples) {
  void* block = dos::allocate(samples.size());
  std::memcpy(block, samples.data(), samples.size());
  return machine.memory().farPointerOf(block);
}

machine::Registers play(machine::Machine& machine, std::uint8_t ah, std::uint8_t al, machine::FarPointer clip,
                        std::uint16_t length, std::uint16_t plays) {
  machine::Registers registers;
  // AH 5 with AL 100 makes 0564h.
  registers.ax = static_cast<std::uint16_t>(ah << 8 | al);
  registers.bx = length;
  registers.cx = plays;
  registers.ds = clip.segment;
  registers.dx = clip.offset;
  return request(machine, registers);
}

int runUntilIdle(machine::Machine& machine) {
  int ticks = 0;
  // An idle driver gives 0 at once. A disabled driver with a clip pending keeps reporting it as
  // playing, so the loop would not end.
  while (status(machine) != sound::kIdle) {
    machine.waitForInterrupt();
    ++ticks;
  }
  return ticks;
}

}  // namespace soundtest
