#pragma once
// PC keyboard keys as the BIOS reports them: a set-1 scan code and the code page 866
// character that the key types on the Latin or the Russian layout.

#include <cstdint>
#include <optional>
#include <string_view>

namespace machine {

namespace scan {
inline constexpr std::uint8_t Esc = 0x01, Backspace = 0x0E, Tab = 0x0F, Enter = 0x1C, Space = 0x39;
inline constexpr std::uint8_t F1 = 0x3B, F2 = 0x3C, F3 = 0x3D, F4 = 0x3E, F5 = 0x3F, F6 = 0x40, F7 = 0x41, F8 = 0x42,
                              F9 = 0x43, F10 = 0x44;
inline constexpr std::uint8_t Home = 0x47, Up = 0x48, PgUp = 0x49, Left = 0x4B, Right = 0x4D, End = 0x4F, Down = 0x50,
                              PgDn = 0x51, Ins = 0x52, Del = 0x53;
}  // namespace scan

struct KeyEntry {
  std::uint8_t scanCode = 0;
  std::uint8_t character = 0;
  std::uint16_t word() const { return static_cast<std::uint16_t>(scanCode << 8 | character); }
  friend bool operator==(const KeyEntry&, const KeyEntry&) = default;
};

enum class Layout { Latin, Russian };

// A key without text by its name: "Esc", "Enter", "Space", "Backspace", "Tab", "Up", "Down",
// "Left", "Right", "PgUp", "PgDn", "Home", "End", "Ins", "Del", "F1" to "F10".
std::optional<KeyEntry> namedKey(std::string_view name);

// The key that types a Unicode character, with the character it types: Latin letters, digits
// and punctuation on the Latin layout, Cyrillic letters as the Russian layout types them.
std::optional<KeyEntry> keyTyping(char32_t character);

// The character a key position types on a layout, or 0 for keys that type none
// (what the BIOS reports for the function and cursor keys).
std::uint8_t characterOf(std::uint8_t scanCode, Layout layout, bool shifted);

}  // namespace machine
