#pragma once
// The keyboard under SDL: key positions as PC set-1 scan codes, and the text a key types
// as its code page 866 character, the pair the BIOS puts in its buffer.

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <optional>

#include "platform/machine/keys.h"

namespace host {

struct KeyPosition {
  std::uint8_t scanCode = 0;
  bool typesText = false;  // its character comes from the layout, through text input
};

// The PC key at an SDL key position; nothing for keys the programs never see (modifiers,
// F11 and the like).
std::optional<KeyPosition> keyPositionOf(SDL_Scancode scancode);

// SDL reports a key press and the text it types as two events; the BIOS buffer takes
// them as one entry. A press that types text waits for its text a short while; a press
// whose text never comes (Ctrl or Alt held, a key pad key without Num Lock) gives the key
// with character 0.
class KeyTranslator {
 public:
  using Sink = std::function<void(machine::KeyEntry)>;
  static constexpr std::int64_t kTextWaitNs = 50'000'000;

  void keyDown(SDL_Scancode scancode, std::uint16_t modifiers, std::int64_t nowNs, const Sink& sink);
  void textInput(const char* utf8, const Sink& sink);
  // Gives a press whose text has not come in time.
  void flushStale(std::int64_t nowNs, const Sink& sink);
  // When a press waiting for its text is given without it; nothing when none waits.
  std::optional<std::int64_t> pendingDeadlineNs() const;

 private:
  struct Pending {
    std::uint8_t scanCode;
    bool withoutCharacter;  // Ctrl or Alt held: the BIOS gives no character
    std::int64_t sinceNs;
  };
  void flush(const Sink& sink);

  std::optional<Pending> pending_;
};

}  // namespace host
