#pragma once
// The answer fields of the input line, drawn at a point in the test screen's coordinates.
// The typed fields read the console without echo; a full field takes no more characters
// and shows no cursor until Esc empties it or Enter ends it.

#include <cstdint>

namespace quiz {

// Up to 8 digits; Enter gives their value as a signed 16-bit number (0 for none).
std::int16_t NumberField(int x, int y);
// Up to 13 digits, minus signs and full stops; Enter gives the longest leading part that
// forms a decimal number (0 for none).
double RealField(int x, int y);
// " Да    *   Нет ": 1 for "Да", 0 for "Нет".
int YesNoChooser(int x, int y);

// One key read from the console without echo: its character, or 0 for a key that has none
// (a function key, Ctrl or Alt with a key), whose scan code the console gives next is read
// with it, so that it is never taken for a character.
unsigned char readTypedKey();

}  // namespace quiz
