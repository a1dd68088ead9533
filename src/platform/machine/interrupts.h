#pragma once
// The interrupt vector table: 256 entries, each pointing at a routine or at data
// (1Fh and 43h point at glyph tables).

#include <array>
#include <cstdint>

namespace machine {

class Machine;

// The registers a software interrupt passes and returns.
struct Registers {
  std::uint16_t ax = 0, bx = 0, cx = 0, dx = 0, ds = 0, es = 0;
  bool carry = false;

  std::uint8_t ah() const { return static_cast<std::uint8_t>(ax >> 8); }
  std::uint8_t al() const { return static_cast<std::uint8_t>(ax); }
  void setAh(std::uint8_t value) { ax = static_cast<std::uint16_t>(value << 8 | al()); }
  void setAl(std::uint8_t value) { ax = static_cast<std::uint16_t>(ah() << 8 | value); }
  friend bool operator==(const Registers&, const Registers&) = default;
};

// A routine is given the machine it runs on and the context its vector holds.
using InterruptRoutine = void (*)(Machine& machine, void* context, Registers& registers);

// What the timer's routine does over the coming ticks while no request changes its state:
// the first `quiet` ticks do nothing but end the interrupt, so the machine may serve them
// at once; at the `untilChange`-th the program can see a change (a clip played out, a delay
// counted down), so a host in real time may sleep until then. kNoTicks: none to come.
inline constexpr std::uint64_t kNoTicks = ~std::uint64_t{0};
struct TickOutlook {
  std::uint64_t quiet = 0;
  std::uint64_t untilChange = 1;
};
using TickOutlookRoutine = TickOutlook (*)(const void* context);

struct InterruptVector {
  InterruptRoutine routine = nullptr;
  void* context = nullptr;
  const void* data = nullptr;
  TickOutlookRoutine outlook = nullptr;  // for the timer's routine; without one, every tick may change anything
  friend bool operator==(const InterruptVector&, const InterruptVector&) = default;
};

namespace vector {
inline constexpr std::uint8_t Timer = 0x08, UpperGlyphs = 0x1F, Glyphs = 0x43, SoundDriver = 0xFF;
}  // namespace vector

using VectorTable = std::array<InterruptVector, 256>;

}  // namespace machine
