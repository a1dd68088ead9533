/*
 * Passes character reads to the active machine's keyboard.
 */
#include "quiz/key_input.h"

#include "platform/machine/machine.h"

namespace quiz {

unsigned char readCharacter() { return machine::active().keyboard().readConsoleCharacter(); }

}  // namespace quiz
