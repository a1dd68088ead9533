/*
 * Turns SDL's key presses and text events into pairs of scan code and character, handed to a sink
 * the caller passes in. keyDown looks the key up in a fixed table: a key that types no text goes
 * out at once, while one that does is parked in a single slot, pending_. The slot is emptied by
 * whichever comes first: textInput with the character, the next press of a listed key, or
 * flushStale once the deadline has passed. The caller therefore has to go on calling flushStale,
 * or a press without text would stay parked until another key is pressed.
 */
#include "platform/host/sdl_keys.h"

#include <string_view>

#include "platform/text/cp866.h"

namespace host {
namespace {

struct PositionOfScancode {
  SDL_Scancode scancode;
  KeyPosition position;
};

// Two SDL keys may share a scan code, as the main slash and the key pad's divide share 0x35; the
// text that follows gives the character. The flag decides the path through keyDown: true parks the
// press until its text comes, false sends it at once.
constexpr PositionOfScancode kPositions[] = {
    {SDL_SCANCODE_ESCAPE, {machine::scan::Esc, false}},
    {SDL_SCANCODE_1, {0x02, true}},
    {SDL_SCANCODE_2, {0x03, true}},
    {SDL_SCANCODE_3, {0x04, true}},
    {SDL_SCANCODE_4, {0x05, true}},
    {SDL_SCANCODE_5, {0x06, true}},
    {SDL_SCANCODE_6, {0x07, true}},
    {SDL_SCANCODE_7, {0x08, true}},
    {SDL_SCANCODE_8, {0x09, true}},
    {SDL_SCANCODE_9, {0x0A, true}},
    {SDL_SCANCODE_0, {0x0B, true}},
    {SDL_SCANCODE_MINUS, {0x0C, true}},
    {SDL_SCANCODE_EQUALS, {0x0D, true}},
    {SDL_SCANCODE_BACKSPACE, {machine::scan::Backspace, false}},
    {SDL_SCANCODE_TAB, {machine::scan::Tab, false}},
    {SDL_SCANCODE_Q, {0x10, true}},
    {SDL_SCANCODE_W, {0x11, true}},
    {SDL_SCANCODE_E, {0x12, true}},
    {SDL_SCANCODE_R, {0x13, true}},
    {SDL_SCANCODE_T, {0x14, true}},
    {SDL_SCANCODE_Y, {0x15, true}},
    {SDL_SCANCODE_U, {0x16, true}},
    {SDL_SCANCODE_I, {0x17, true}},
    {SDL_SCANCODE_O, {0x18, true}},
    {SDL_SCANCODE_P, {0x19, true}},
    {SDL_SCANCODE_LEFTBRACKET, {0x1A, true}},
    {SDL_SCANCODE_RIGHTBRACKET, {0x1B, true}},
    {SDL_SCANCODE_RETURN, {machine::scan::Enter, false}},
    {SDL_SCANCODE_A, {0x1E, true}},
    {SDL_SCANCODE_S, {0x1F, true}},
    {SDL_SCANCODE_D, {0x20, true}},
    {SDL_SCANCODE_F, {0x21, true}},
    {SDL_SCANCODE_G, {0x22, true}},
    {SDL_SCANCODE_H, {0x23, true}},
    {SDL_SCANCODE_J, {0x24, true}},
    {SDL_SCANCODE_K, {0x25, true}},
    {SDL_SCANCODE_L, {0x26, true}},
    {SDL_SCANCODE_SEMICOLON, {0x27, true}},
    {SDL_SCANCODE_APOSTROPHE, {0x28, true}},
    {SDL_SCANCODE_GRAVE, {0x29, true}},
    {SDL_SCANCODE_BACKSLASH, {0x2B, true}},
    {SDL_SCANCODE_NONUSHASH, {0x2B, true}},
    {SDL_SCANCODE_Z, {0x2C, true}},
    {SDL_SCANCODE_X, {0x2D, true}},
    {SDL_SCANCODE_C, {0x2E, true}},
    {SDL_SCANCODE_V, {0x2F, true}},
    {SDL_SCANCODE_B, {0x30, true}},
    {SDL_SCANCODE_N, {0x31, true}},
    {SDL_SCANCODE_M, {0x32, true}},
    {SDL_SCANCODE_COMMA, {0x33, true}},
    {SDL_SCANCODE_PERIOD, {0x34, true}},
    {SDL_SCANCODE_SLASH, {0x35, true}},
    {SDL_SCANCODE_SPACE, {machine::scan::Space, true}},
    {SDL_SCANCODE_NONUSBACKSLASH, {0x56, true}},
    {SDL_SCANCODE_F1, {machine::scan::F1, false}},
    {SDL_SCANCODE_F2, {machine::scan::F2, false}},
    {SDL_SCANCODE_F3, {machine::scan::F3, false}},
    {SDL_SCANCODE_F4, {machine::scan::F4, false}},
    {SDL_SCANCODE_F5, {machine::scan::F5, false}},
    {SDL_SCANCODE_F6, {machine::scan::F6, false}},
    {SDL_SCANCODE_F7, {machine::scan::F7, false}},
    {SDL_SCANCODE_F8, {machine::scan::F8, false}},
    {SDL_SCANCODE_F9, {machine::scan::F9, false}},
    {SDL_SCANCODE_F10, {machine::scan::F10, false}},
    {SDL_SCANCODE_HOME, {machine::scan::Home, false}},
    {SDL_SCANCODE_UP, {machine::scan::Up, false}},
    {SDL_SCANCODE_PAGEUP, {machine::scan::PgUp, false}},
    {SDL_SCANCODE_LEFT, {machine::scan::Left, false}},
    {SDL_SCANCODE_RIGHT, {machine::scan::Right, false}},
    {SDL_SCANCODE_END, {machine::scan::End, false}},
    {SDL_SCANCODE_DOWN, {machine::scan::Down, false}},
    {SDL_SCANCODE_PAGEDOWN, {machine::scan::PgDn, false}},
    {SDL_SCANCODE_INSERT, {machine::scan::Ins, false}},
    {SDL_SCANCODE_DELETE, {machine::scan::Del, false}},
    // The key pad types digits with Num Lock on and moves the cursor with it off.
    {SDL_SCANCODE_KP_7, {0x47, true}},
    {SDL_SCANCODE_KP_8, {0x48, true}},
    {SDL_SCANCODE_KP_9, {0x49, true}},
    {SDL_SCANCODE_KP_MINUS, {0x4A, true}},
    {SDL_SCANCODE_KP_4, {0x4B, true}},
    {SDL_SCANCODE_KP_5, {0x4C, true}},
    {SDL_SCANCODE_KP_6, {0x4D, true}},
    {SDL_SCANCODE_KP_PLUS, {0x4E, true}},
    {SDL_SCANCODE_KP_1, {0x4F, true}},
    {SDL_SCANCODE_KP_2, {0x50, true}},
    {SDL_SCANCODE_KP_3, {0x51, true}},
    {SDL_SCANCODE_KP_0, {0x52, true}},
    {SDL_SCANCODE_KP_PERIOD, {0x53, true}},
    {SDL_SCANCODE_KP_MULTIPLY, {0x37, true}},
    {SDL_SCANCODE_KP_DIVIDE, {0x35, true}},
    {SDL_SCANCODE_KP_ENTER, {machine::scan::Enter, false}},
};

// The character a key without text gives: Esc, Enter, Backspace and Tab have control
// codes, the function and cursor keys none.
std::uint8_t characterOfKeyWithoutText(std::uint8_t scanCode) {
  return machine::characterOf(scanCode, machine::Layout::Latin, false);
}

}  // namespace

std::optional<KeyPosition> keyPositionOf(SDL_Scancode scancode) {
  for (const PositionOfScancode& entry : kPositions)
    if (entry.scancode == scancode) return entry.position;
  return std::nullopt;
}

// Gives up on the text: the press goes out with character 0 and the slot is free again. With
// nothing parked it does nothing, so callers need not check first.
void KeyTranslator::flush(const Sink& sink) {
  if (!pending_) return;
  sink({pending_->scanCode, 0});
  pending_.reset();
}

void KeyTranslator::keyDown(SDL_Scancode scancode, std::uint16_t modifiers, std::int64_t nowNs, const Sink& sink) {
  const auto position = keyPositionOf(scancode);
  // Leaves before the flush, so a key missing from the table, such as Shift, does not cut short
  // the wait of the press before it.
  if (!position) return;
  // There is one slot only, so the older press has to leave before this one is sent or parked;
  // this also keeps entries in the order the keys were pressed.
  flush(sink);
  if (!position->typesText) {
    sink({position->scanCode, characterOfKeyWithoutText(position->scanCode)});
    return;
  }
  // Either Ctrl key counts but only the left Alt, since on many layouts the right one is AltGr,
  // which types characters of its own.
  pending_ = Pending{position->scanCode, (modifiers & (KMOD_CTRL | KMOD_LALT)) != 0, nowNs};
}

// The first character of the text completes the parked press; further ones find the slot empty and
// are looked up by themselves. With 0x1E parked, the text "a" gives {0x1E, 0x61}, or {0x1E, 0} if
// Ctrl was held at the press.
void KeyTranslator::textInput(const char* utf8, const Sink& sink) {
  const std::u8string_view text(reinterpret_cast<const char8_t*>(utf8));
  // The header has no step because decodeUtf8 moves `at` past the character it reads.
  for (std::size_t at = 0; at < text.size();) {
    const char32_t character = text::decodeUtf8(text, at);
    const int byte = text::cp866FromUnicode(character);
    if (pending_) {
      // A character that code page 866 lacks still uses up the press, which then goes out with
      // character 0 and is not lost.
      const bool keepsCharacter = !pending_->withoutCharacter && byte >= 0;
      sink({pending_->scanCode, keepsCharacter ? static_cast<std::uint8_t>(byte) : std::uint8_t{0}});
      pending_.reset();
    } else if (const auto key = machine::keyTyping(character)) {
      // Text without its press, such as a composed character: the key that types it.
      sink(*key);
    } else if (byte >= 0) {
      // No key types this character, so it goes with scan code 0; one that has no code page 866
      // byte either is dropped.
      sink({0, static_cast<std::uint8_t>(byte)});
    }
  }
}

void KeyTranslator::flushStale(std::int64_t nowNs, const Sink& sink) {
  // The deadline itself counts as late, so a sleep that ends exactly on it finds the key ready to
  // give.
  if (pending_ && nowNs >= *pendingDeadlineNs()) flush(sink);
}

std::optional<std::int64_t> KeyTranslator::pendingDeadlineNs() const {
  if (!pending_) return std::nullopt;
  // A press taken in at 1'000'000'000 ns is given up at 1'050'000'000 ns.
  return pending_->sinceNs + kTextWaitNs;
}

}  // namespace host
