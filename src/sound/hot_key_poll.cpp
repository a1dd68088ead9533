/*
 * Keeps one callback for the whole program; until it is set, polling does nothing.
 */
#include "sound/hot_key_poll.h"

namespace sound {
namespace {

HotKeyPoll hotKeyPoll = nullptr;

}  // namespace

void setHotKeyPoll(HotKeyPoll poll) { hotKeyPoll = poll; }

void pollHotKeys() {
  if (hotKeyPoll) hotKeyPoll();
}

}  // namespace sound
