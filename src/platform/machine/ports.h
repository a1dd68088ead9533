#pragma once
// The I/O ports that the programs reach directly: the interrupt controller (20h, 21h),
// the timer (40h-43h), the speaker control (61h), the printer port's data latch (378h)
// and the EGA graphics controller (3CEh, 3CFh).

#include <cstdint>
#include <functional>

#include "platform/machine/timer.h"

namespace machine {

class Machine;

namespace port {
inline constexpr std::uint16_t PicCommand = 0x20, PicMask = 0x21;
inline constexpr std::uint16_t PitCounter0 = 0x40, PitCounter2 = 0x42, PitControl = 0x43;
inline constexpr std::uint16_t SpeakerControl = 0x61, PrinterData = 0x378;
inline constexpr std::uint16_t GraphicsIndex = 0x3CE, GraphicsData = 0x3CF;
}  // namespace port

// Told of every write to the interrupt controller's command port (each tick ends with one),
// the timer, speaker and printer ports, with the timer clock at which it happened, once the
// machine's own sound devices have taken it.
using PortWriteObserver = std::function<void(std::uint16_t port, std::uint8_t value, std::uint64_t clock)>;

class Ports {
 public:
  explicit Ports(Machine& machine) : machine_(machine) {}

  std::uint8_t in(std::uint16_t port) const;
  void out(std::uint16_t port, std::uint8_t value);

  std::uint8_t picMask() const { return picMask_; }
  std::uint8_t speakerControl() const { return speakerControl_; }
  std::uint8_t printerData() const { return printerData_; }
  const Pit& pit() const { return pit_; }

  void setWriteObserver(PortWriteObserver observer) { observer_ = std::move(observer); }
  bool observed() const { return static_cast<bool>(observer_); }

 private:
  Machine& machine_;
  Pit pit_;
  std::uint8_t picMask_ = 0x00;
  std::uint8_t speakerControl_ = 0x00;
  std::uint8_t printerData_ = 0x00;
  bool channel0Programmed_ = false;  // a control word for channel 0 awaits its count
  PortWriteObserver observer_;
};

}  // namespace machine
