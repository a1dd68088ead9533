#include "quiz/key_input.h"

#include "platform/machine/machine.h"

namespace quiz {

machine::KeyEntry readSingleKey() {
  machine::Keyboard& keyboard = machine::active().keyboard();
  const machine::KeyEntry key = keyboard.readKey();
  keyboard.discardWaiting();
  return key;
}

unsigned char readCharacter() { return machine::active().keyboard().readConsoleCharacter(); }

}  // namespace quiz
