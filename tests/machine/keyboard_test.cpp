/*
 * Checks the machine's keyboard: keys pressed by a test or given as a script wait in a buffer
 * until the program reads them, as key entries or as console characters. The tests cover emptying
 * the buffer, filling it up, and holding keys back while the interrupt is masked.
 */
#include <gtest/gtest.h>

#include "platform/machine/machine.h"
#include "support/headless_machine.h"

namespace {

using machine::KeyEntry;
namespace scan = machine::scan;

TEST(Keyboard, DiscardDropsEveryWaitingKeyButLeavesLaterOnes) {
  support::HeadlessMachine m;
  auto& keyboard = m.machine().keyboard();
  keyboard.press({scan::Enter, 0x0D});
  keyboard.press({scan::Esc, 0x1B});
  keyboard.discardWaiting();
  EXPECT_FALSE(keyboard.keyAvailable());
  keyboard.press({scan::F1, 0});
  EXPECT_EQ(keyboard.readKey(), (KeyEntry{scan::F1, 0}));
}

TEST(Keyboard, KeysPressedWhileIrq1IsMaskedArriveWhenUnmasked) {
  support::HeadlessMachine m;
  auto& keyboard = m.machine().keyboard();
  // Port 0x21 is the mask register of the first interrupt controller; 0x02 sets bit 1, which holds
  // back IRQ 1.
  m.machine().out(0x21, 0x02);
  keyboard.press({0x26, 'l'});
  EXPECT_FALSE(keyboard.keyAvailable());
  m.machine().out(0x21, 0x00);
  ASSERT_TRUE(keyboard.keyAvailable());
  EXPECT_EQ(keyboard.readKey(), (KeyEntry{0x26, 'l'}));
}

TEST(Keyboard, FullBufferDropsFurtherKeysLikeTheBios) {
  support::HeadlessMachine m;
  auto& keyboard = m.machine().keyboard();
  // Of the scan codes 0x10 to 0x23 the first 15 stay: the BIOS buffer has 16 places and keeps one
  // empty to tell full from empty.
  for (std::uint8_t i = 0; i < 20; ++i) keyboard.press({static_cast<std::uint8_t>(0x10 + i), 'a'});
  int count = 0;
  while (keyboard.keyAvailable()) {
    EXPECT_EQ(keyboard.readKey().scanCode, 0x10 + count);
    ++count;
  }
  EXPECT_EQ(count, 15);
}

TEST(Keyboard, ConsoleInputGivesExtendedKeysAsZeroThenScanCode) {
  support::HeadlessMachine m("7 F10 Enter");
  auto& keyboard = m.machine().keyboard();
  EXPECT_EQ(keyboard.readConsoleCharacter(), '7');
  EXPECT_EQ(keyboard.readConsoleCharacter(), 0);
  EXPECT_EQ(keyboard.readConsoleCharacter(), scan::F10);
  EXPECT_EQ(keyboard.readConsoleCharacter(), 0x0D);
}

}  // namespace
