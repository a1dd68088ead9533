#pragma once
// The main screen of the replay program: the menu bar at the top and the drop-down
// settings box, pixel windows, and the two menus built on them. The work area and the
// record information line belong to the replay (replay/incident_screen.h).

#include "ui/menu.h"
#include "ui/window.h"

namespace shell {

inline constexpr int kMenuBarItemCount = 6;
inline constexpr int kSettingsItemCount = 5;

// Menu bar items, 1-based as the menu returns them.
namespace menu_bar {
inline constexpr std::int16_t Incident = 1, Data = 2, Settings = 3, Help = 4, Test = 5, Quit = 6;
}

struct MainScreen {
  MainScreen();
  MainScreen(const MainScreen&) = delete;
  MainScreen& operator=(const MainScreen&) = delete;

  ui::Window menuBarBox;
  ui::Window menuBarItems[kMenuBarItemCount];
  ui::Window settingsBox;
  ui::Window settingsItems[kSettingsItemCount];
  ui::Window* menuBarWindows[kMenuBarItemCount + 1];
  ui::Window* settingsWindows[kSettingsItemCount + 1];
  ui::Menu menuBar;
  ui::Menu settingsMenu;
};

MainScreen& mainScreen();
// Built anew, every menu at its first item: as the program starts.
void resetMainScreen();

// Lays out the main screen and its buffers once, before the command loop: the work area,
// the status line, the menu bar with "Случай" highlighted and the start hint.
void setUpMainScreen();

}  // namespace shell
