// The page's keyboard events as the BIOS pairs that the window gives for the same keys.

#include <gtest/gtest.h>

#include "platform/host/web_keys.h"
#include "platform/text/cp866.h"

namespace {

using machine::KeyEntry;

std::uint8_t cp866Of(char32_t character) { return static_cast<std::uint8_t>(text::cp866FromUnicode(character)); }

TEST(WebKeys, KeyPositionsGiveScanCodesAndTheTextTheLayoutTypes) {
  struct Case {
    const char* code;
    const char* key;
    bool control;
    KeyEntry expected;
  };
  const Case cases[] = {
      {"KeyL", "l", false, {0x26, 'l'}},
      {"KeyL", "д", false, {0x26, cp866Of(U'д')}},  // the Russian layout on the same key
      {"KeyL", "Д", false, {0x26, cp866Of(U'Д')}},
      {"KeyR", "к", false, {0x13, cp866Of(U'к')}},
      {"KeyL", "l", true, {0x26, 0}},  // Ctrl or Alt: no character, as the BIOS gives it
      {"KeyA", "Dead", false, {0x1E, 0}},
      {"Space", " ", false, {0x39, ' '}},
      {"Digit7", "7", false, {0x08, '7'}},
      {"Period", "ю", false, {0x34, cp866Of(U'ю')}},
      {"Enter", "Enter", false, {0x1C, 0x0D}},
      {"NumpadEnter", "Enter", false, {0x1C, 0x0D}},
      {"Escape", "Escape", false, {0x01, 0x1B}},
      {"Backspace", "Backspace", false, {0x0E, 0x08}},
      {"F2", "F2", false, {0x3C, 0}},
      {"F10", "F10", false, {0x44, 0}},
      {"PageDown", "PageDown", false, {0x51, 0}},
      {"ArrowUp", "ArrowUp", true, {0x48, 0}},
      {"Numpad7", "7", false, {0x47, '7'}},   // Num Lock on
      {"Numpad7", "Home", false, {0x47, 0}},  // and off
      {"KeyQ", "€", false, {0x10, 0}},        // a character code page 866 lacks
  };
  for (const Case& c : cases) {
    const auto entry = host::keyEntryOf({c.code, c.key, c.control});
    ASSERT_TRUE(entry) << c.code;
    EXPECT_EQ(*entry, c.expected) << c.code << " " << c.key;
  }
}

TEST(WebKeys, KeysTheProgramsNeverSeeGiveNothing) {
  for (const char* code : {"ShiftLeft", "ControlRight", "AltLeft", "MetaLeft", "F11", "F12", "CapsLock", ""})
    EXPECT_FALSE(host::keyEntryOf({code, "x", false})) << code;
}

}  // namespace
