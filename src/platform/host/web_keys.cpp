/*
 * Turns a key event of the page into the scan code and character that the machine's keyboard
 * takes. The event's code is looked up in a table for the scan code; the character then comes
 * either from the text the page reports, converted to code page 866, or from the machine's own
 * table for keys that type no text.
 */
#include "platform/host/web_keys.h"

#include "platform/text/cp866.h"

namespace host {
namespace {

// The code names a key by its place, so the scan code stays the same whatever layout is active;
// only the character follows the layout.
struct KeyOfCode {
  std::string_view code;
  std::uint8_t scanCode;
  bool typesText;  // its character is the text the layout gives
};

// Each code stands here once, as the lookup takes the first match, but scan codes may repeat:
// Slash, NumpadDivide and IntlRo all give 0x35.
constexpr KeyOfCode kKeys[] = {
    {"Escape", machine::scan::Esc, false},
    {"Digit1", 0x02, true},
    {"Digit2", 0x03, true},
    {"Digit3", 0x04, true},
    {"Digit4", 0x05, true},
    {"Digit5", 0x06, true},
    {"Digit6", 0x07, true},
    {"Digit7", 0x08, true},
    {"Digit8", 0x09, true},
    {"Digit9", 0x0A, true},
    {"Digit0", 0x0B, true},
    {"Minus", 0x0C, true},
    {"Equal", 0x0D, true},
    {"Backspace", machine::scan::Backspace, false},
    {"Tab", machine::scan::Tab, false},
    {"KeyQ", 0x10, true},
    {"KeyW", 0x11, true},
    {"KeyE", 0x12, true},
    {"KeyR", 0x13, true},
    {"KeyT", 0x14, true},
    {"KeyY", 0x15, true},
    {"KeyU", 0x16, true},
    {"KeyI", 0x17, true},
    {"KeyO", 0x18, true},
    {"KeyP", 0x19, true},
    {"BracketLeft", 0x1A, true},
    {"BracketRight", 0x1B, true},
    {"Enter", machine::scan::Enter, false},
    {"KeyA", 0x1E, true},
    {"KeyS", 0x1F, true},
    {"KeyD", 0x20, true},
    {"KeyF", 0x21, true},
    {"KeyG", 0x22, true},
    {"KeyH", 0x23, true},
    {"KeyJ", 0x24, true},
    {"KeyK", 0x25, true},
    {"KeyL", 0x26, true},
    {"Semicolon", 0x27, true},
    {"Quote", 0x28, true},
    {"Backquote", 0x29, true},
    {"Backslash", 0x2B, true},
    {"KeyZ", 0x2C, true},
    {"KeyX", 0x2D, true},
    {"KeyC", 0x2E, true},
    {"KeyV", 0x2F, true},
    {"KeyB", 0x30, true},
    {"KeyN", 0x31, true},
    {"KeyM", 0x32, true},
    {"Comma", 0x33, true},
    {"Period", 0x34, true},
    {"Slash", 0x35, true},
    {"Space", machine::scan::Space, true},
    {"IntlBackslash", 0x56, true},
    {"F1", machine::scan::F1, false},
    {"F2", machine::scan::F2, false},
    {"F3", machine::scan::F3, false},
    {"F4", machine::scan::F4, false},
    {"F5", machine::scan::F5, false},
    {"F6", machine::scan::F6, false},
    {"F7", machine::scan::F7, false},
    {"F8", machine::scan::F8, false},
    {"F9", machine::scan::F9, false},
    {"F10", machine::scan::F10, false},
    {"Home", machine::scan::Home, false},
    {"ArrowUp", machine::scan::Up, false},
    {"PageUp", machine::scan::PgUp, false},
    {"ArrowLeft", machine::scan::Left, false},
    {"ArrowRight", machine::scan::Right, false},
    {"End", machine::scan::End, false},
    {"ArrowDown", machine::scan::Down, false},
    {"PageDown", machine::scan::PgDn, false},
    {"Insert", machine::scan::Ins, false},
    {"Delete", machine::scan::Del, false},
    // The key pad types digits with Num Lock on and moves the cursor with it off.
    {"Numpad7", 0x47, true},
    {"Numpad8", 0x48, true},
    {"Numpad9", 0x49, true},
    {"NumpadSubtract", 0x4A, true},
    {"Numpad4", 0x4B, true},
    {"Numpad5", 0x4C, true},
    {"Numpad6", 0x4D, true},
    {"NumpadAdd", 0x4E, true},
    {"Numpad1", 0x4F, true},
    {"Numpad2", 0x50, true},
    {"Numpad3", 0x51, true},
    {"Numpad0", 0x52, true},
    {"NumpadDecimal", 0x53, true},
    {"NumpadMultiply", 0x37, true},
    {"NumpadDivide", 0x35, true},
    {"NumpadEnter", machine::scan::Enter, false},
    // Keys of other keyboards that sit where these are on the PC's.
    {"IntlRo", 0x35, true},
    {"IntlYen", 0x2B, true},
    {"NumpadComma", 0x53, true},
    {"NumpadEqual", 0x0D, true},
};

// The code page 866 byte of a `key` that is one character; nothing for a named key such as
// "Dead" or "ArrowUp", or a character the code page lacks.
std::optional<std::uint8_t> characterOfText(std::string_view key) {
  // An empty text has no first character to decode.
  if (key.empty()) return std::nullopt;
  const std::u8string_view utf8(reinterpret_cast<const char8_t*>(key.data()), key.size());
  std::size_t at = 0;
  const char32_t character = text::decodeUtf8(utf8, at);
  // Decoding moves `at` past one character, so anything left over means a name or a longer text.
  // "ф" is two bytes and ends at 2, which passes; "Dead" stops at 1 of 4 and gives nothing.
  if (at != utf8.size()) return std::nullopt;
  const int byte = text::cp866FromUnicode(character);
  if (byte < 0) return std::nullopt;
  return static_cast<std::uint8_t>(byte);
}

}  // namespace

// Gives nothing for a code that is not in the table, and the caller then passes over the event. A
// known key gives an entry even when it has no character.
std::optional<machine::KeyEntry> keyEntryOf(const WebKeyEvent& event) {
  for (const KeyOfCode& known : kKeys) {
    if (known.code != event.code) continue;
    // For these keys the page's text is a name such as "Enter", so it is not looked at and the
    // scan code alone decides the character.
    if (!known.typesText)
      return machine::KeyEntry{known.scanCode, machine::characterOf(known.scanCode, machine::Layout::Latin, false)};
    // With Control held the text is left out: Ctrl+C arrives as scan code 0x2E with character 0,
    // not as a typed "c".
    const auto character = event.control ? std::nullopt : characterOfText(event.key);
    // Character 0 means that the key typed nothing. This is how the key pad moves the cursor: with
    // Num Lock off, Numpad8 reports "ArrowUp", which is no single character, so the entry is 0x48
    // with 0; with it on, the entry carries "8".
    return machine::KeyEntry{known.scanCode, character.value_or(0)};
  }
  return std::nullopt;
}

}  // namespace host
