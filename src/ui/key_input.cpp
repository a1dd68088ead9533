/*
 * Takes the first key, then empties the queue; the other order would lose a key already typed.
 */
#include "ui/key_input.h"

#include "platform/machine/machine.h"

namespace ui {

machine::KeyEntry readSingleKey() {
  machine::Keyboard& keyboard = machine::active().keyboard();
  const machine::KeyEntry key = keyboard.readKey();
  keyboard.discardWaiting();
  return key;
}

}  // namespace ui
