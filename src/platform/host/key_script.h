#pragma once
// The headless host's key script (TEV_KEYS): items separated by spaces, used in order.
// A key is a name (Esc, Enter, F1 ...) or a single character typed with its key;
// "wait:MS" makes the next key a timed key; "shot:FILE" writes page 0 as PNG.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/machine/keys.h"

namespace host {

struct ScriptItem {
  enum class Kind { Key, Shot } kind = Kind::Key;
  machine::KeyEntry key;
  std::optional<std::uint32_t> waitMs;  // set for a timed key
  std::string file;                     // for a shot
};

struct KeyScript {
  std::vector<ScriptItem> items;
  // The script of a text; nothing, with the reason in *error, for an item it cannot read.
  static std::optional<KeyScript> parse(std::string_view text, std::string* error = nullptr);
};

}  // namespace host
