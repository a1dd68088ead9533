// Any text as a key script: read, or refused with a reason.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/host/key_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto script = host::KeyScript::parse(text, &error);
  if (!script) {
    // A refusal without a reason counts as a fault, since error is all a caller gets to show.
    if (error.empty()) abort();
    return 0;
  }
  for (const host::ScriptItem& item : script->items) {
    const bool shot = item.kind == host::ScriptItem::Kind::Shot;
    // A shot needs a file name without blanks, tabs or line feeds and no wait; a key item needs a
    // nonzero scan code.
    if (shot && (item.file.empty() || item.file.find_first_of(" \t\n") != std::string::npos || item.waitMs)) abort();
    if (!shot && item.key.scanCode == 0) abort();
  }
  return 0;
}
