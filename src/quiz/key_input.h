#pragma once
// The test program's two ways of reading the keyboard.

#include "platform/machine/keys.h"

namespace quiz {

// One key through the BIOS keyboard service; keys still waiting are read and dropped.
machine::KeyEntry readSingleKey();
// One character from the DOS console without echo; an extended key gives 0, then its scan code.
unsigned char readCharacter();

}  // namespace quiz
