#pragma once
// The keyboard in a page: a KeyboardEvent's key position (its `code`) as the PC's set-1 scan
// code, and the text it types (its `key`) as the code page 866 character, the pair the BIOS
// puts in its buffer, as the window's keyboard gives them.

#include <optional>
#include <string_view>

#include "platform/machine/keys.h"

namespace host {

struct WebKeyEvent {
  std::string_view code;  // KeyboardEvent.code: "KeyL", "Enter", "F2", "Numpad7" ...
  std::string_view key;   // KeyboardEvent.key: "l", "д", "Enter", "Dead" ...
  bool control = false;   // Ctrl or Alt held: the BIOS gives no character
};

// Nothing for keys the programs never see (modifiers, F11 and the like).
std::optional<machine::KeyEntry> keyEntryOf(const WebKeyEvent& event);

}  // namespace host
