/*
 * Checks the emulated DOS heap: forced failures, zeroed blocks, the size limit and far pointers.
 */
#include <gtest/gtest.h>

#include "platform/machine/dos.h"
#include "support/headless_machine.h"

namespace {

TEST(Memory, TheNthAllocationFailsWhenATestAsksForIt) {
  support::HeadlessMachine m;
  m.machine().memory().failAllocationAt(2);
  void* first = dos::allocate(13);
  void* second = dos::allocate(71);
  void* third = dos::allocate(71);
  EXPECT_NE(first, nullptr);
  EXPECT_EQ(second, nullptr);
  EXPECT_NE(third, nullptr);
}

TEST(Memory, BlocksAreZeroedAndComeBackWhenReleased) {
  support::HeadlessMachine m;
  auto* block = static_cast<std::uint8_t*>(dos::allocate(400000));
  ASSERT_NE(block, nullptr);
  block[0] = 0xAA;
  // Two such blocks need 800000 bytes and the heap has 589824, so the second fits only after the
  // first is released.
  EXPECT_EQ(dos::allocate(400000), nullptr);  // the heap is the 576 KiB under 640 KiB
  dos::release(block);
  auto* again = static_cast<std::uint8_t*>(dos::allocate(400000));
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again[0], 0);
}

TEST(Memory, FarPointersReachTheSameBytes) {
  support::HeadlessMachine m;
  auto& memory = m.machine().memory();
  auto* block = static_cast<std::uint8_t*>(dos::allocate(64000));
  block[0x5678] = 0x5A;
  const machine::FarPointer far = memory.farPointerOf(block);
  EXPECT_LT(far.offset, 16);
  // Lowering the segment by 0x567 moves the base back 0x5670 bytes, which the offset adds again,
  // leaving 0x5678 as the distance into the block. With a starting offset below 16 the sum is at
  // most 0xACF7 and fits 16 bits.
  const machine::FarPointer denormal{static_cast<std::uint16_t>(far.segment - 0x567),
                                     static_cast<std::uint16_t>(far.offset + 0x5678 + 0x5670)};
  EXPECT_EQ(*memory.at(denormal), 0x5A);
}

}  // namespace
