#include "shell/command_loop.h"

#include "shell/exits.h"
#include "shell/main_screen.h"
#include "ui/notices.h"

namespace shell {

// The menu bar alone so far: "Выход" confirmed ends the program; no other command
// is carried out yet.
void runCommandLoop() {
  ui::Menu& menuBar = mainScreen().menuBar;
  for (;;) {
    menuBar.draw(true, menu_bar::Incident);
    if (menuBar.run() == menu_bar::Quit && ui::confirmQuit() == 1) exitByUser();
  }
}

}  // namespace shell
