/*
 * Drives a headless machine through its I/O ports and checks two effects: an observer hears of
 * sound port writes, and graphics controller registers change how pixels are drawn.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/machine/machine.h"
#include "support/headless_machine.h"

namespace {

TEST(Ports, WritesToSoundPortsAreObservedWithTheirClock) {
  support::HeadlessMachine m;
  auto& machine = m.machine();
  struct Write {
    std::uint16_t port;
    std::uint8_t value;
    std::uint64_t clock;
  };
  std::vector<Write> writes;
  machine.ports().setWriteObserver([&](std::uint16_t port, std::uint8_t value, std::uint64_t clock) {
    writes.push_back({port, value, clock});
  });
  m.advanceMs(10);
  // Keeps the other bits of the port. They read as 0 on a new machine, so the value seen is
  // exactly 0x03.
  machine.out(0x61, machine.in(0x61) | 0x03);
  machine.out(0x378, 0x80);
  machine.out(0x3CE, 3);  // the graphics controller is no sound port
  ASSERT_EQ(writes.size(), 2u);
  EXPECT_EQ(writes[0].port, 0x61);
  EXPECT_EQ(writes[0].value, 0x03);
  EXPECT_EQ(writes[1].port, 0x378);
  EXPECT_EQ(writes[1].clock, machine.clock());
  EXPECT_EQ(machine.in(0x61), 0x03);
}

TEST(Ports, GraphicsControllerFunctionSelectMakesPixelWritesXor) {
  support::HeadlessMachine m;
  auto& machine = m.machine();
  auto& video = machine.video();
  video.setMode(machine::VideoMode::Graphics);
  video.writePixel(0, 10, 10, 7);
  machine.out(0x3CE, 3);
  // Port 0x3CE still selects register 3, so each write to 0x3CF lands there. 7 xor 7 gives the 0
  // expected below.
  machine.out(0x3CF, 0x18);  // exclusive-or
  video.writePixel(0, 10, 10, 7);
  EXPECT_EQ(m.pixel(0, 10, 10), 0);
  machine.out(0x3CF, 0x00);  // replace again
  video.writePixel(0, 10, 10, 9);
  EXPECT_EQ(m.pixel(0, 10, 10), 9);
  video.writePixel(0, 640, 10, 9);  // off the page: ignored
}

}  // namespace
