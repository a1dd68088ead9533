#pragma once
// The test program's character input, beside the single keys the keyboard gives.

namespace quiz {

// One character from the DOS console without echo; an extended key gives 0, then its scan code.
unsigned char readCharacter();

}  // namespace quiz
