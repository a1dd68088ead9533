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

struct InterruptVector {
  InterruptRoutine routine = nullptr;
  void* context = nullptr;
  const void* data = nullptr;
  friend bool operator==(const InterruptVector&, const InterruptVector&) = default;
};

namespace vector {
inline constexpr std::uint8_t Timer = 0x08, UpperGlyphs = 0x1F, Glyphs = 0x43, SoundDriver = 0xFF;
}  // namespace vector

using VectorTable = std::array<InterruptVector, 256>;

}  // namespace machine
