#pragma once
// The loop the replay program runs for the rest of its life once the main screen is laid
// out: a command from the menu bar or from a hot key, then the replay of the loaded
// incident until a hot key interrupts it. The program ends from inside a command.

#include <cstdint>

#include "shell/main_screen.h"

namespace shell {

// Command codes: the menu bar's items 1 to 6 (menu_bar::Incident ... menu_bar::Quit), 0
// for Esc in the menu bar, and 7, which takes pendingCommand instead of asking the menu bar.
inline constexpr std::int16_t kNoCommand = 0, kPendingCommand = 7;

struct CommandState {
  std::int16_t command = menu_bar::Incident;
  std::int16_t pendingCommand = kNoCommand;  // chosen by a hot key
};

extern CommandState commands;

[[noreturn]] void runCommandLoop();

}  // namespace shell
