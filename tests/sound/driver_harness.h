#pragma once
// Helpers for the sound tests: a headless machine with the driver installed, requests,
// clips in the machine's memory, and a record of what the driver writes to the ports.

#include <cstdint>
#include <span>
#include <vector>

#include "platform/machine/machine.h"
#include "support/headless_machine.h"

namespace soundtest {

struct PortWrite {
  std::uint16_t port;
  std::uint8_t value;
  std::uint64_t clock;
};

// Keeps the sample writes (42h, 378h) the ports' observer is told of.
class PortRecorder {
 public:
  explicit PortRecorder(machine::Machine& machine);
  ~PortRecorder();
  PortRecorder(const PortRecorder&) = delete;
  PortRecorder& operator=(const PortRecorder&) = delete;
  const std::vector<PortWrite>& writes() const { return writes_; }
  std::vector<std::uint8_t> values(std::uint16_t port) const;
  void clear() { writes_.clear(); }

 private:
  machine::Machine& machine_;
  std::vector<PortWrite> writes_;
};

machine::Registers request(machine::Machine& machine, machine::Registers registers);
machine::Registers request(machine::Machine& machine, std::uint8_t ah, std::uint8_t al = 0);
std::uint8_t status(machine::Machine& machine);

// The samples copied to a fresh block of the machine's heap.
machine::FarPointer placeClip(machine::Machine& machine, std::span<const std::uint8_t> samples);
// A play request: AH 0 speaker or 5 converter.
machine::Registers play(machine::Machine& machine, std::uint8_t ah, std::uint8_t al, machine::FarPointer clip,
                        std::uint16_t length, std::uint16_t plays = 1);
// Serves timer interrupts until the driver reports idle; returns how many.
int runUntilIdle(machine::Machine& machine);

}  // namespace soundtest
