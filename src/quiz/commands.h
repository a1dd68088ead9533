#pragma once
// The command keys after each question and the menu bar that offers the same commands.

#include <cstdint>

namespace quiz {

// Returns on any key but the command keys; F3 and Esc end the program.
void waitCommandKey();
inline constexpr std::uint8_t kNoCommand = 0;  // no key has scan code 0
// The scan code of the command chosen in the menu (F2, F3 or Esc), or kNoCommand.
std::uint8_t runMenuBar();

}  // namespace quiz
