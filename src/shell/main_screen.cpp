/*
 * Builds the menu bar and the settings box as windows with a menu on each, and lays out the first
 * screen. A menu works through an array of window pointers and a parallel array of texts, in both
 * of which index 0 is the box and the items follow from 1. One screen object exists at a time,
 * built at first use or by a reset, and the rest of the shell reaches it through mainScreen().
 */
#include "shell/main_screen.h"

#include <optional>

#include "platform/machine/dos.h"
#include "platform/pcx/toolkit.h"
#include "platform/text/cp866.h"
#include "replay/incident_screen.h"
#include "replay/replay_state.h"
#include "sound/clip_playback.h"
#include "ui/notices.h"
#include "ui/status_line.h"

namespace shell {
namespace {

struct ItemPlace {
  std::int16_t x;
  std::int16_t width;
};

constexpr ItemPlace kMenuBarPlaces[kMenuBarItemCount] = {{40, 54},  {112, 64}, {192, 88},
                                                         {296, 64}, {376, 80}, {532, 56}};

constexpr auto kIncident = text::cp866(u8"Случай");
constexpr auto kData = text::cp866(u8"Данные");
constexpr auto kSettings = text::cp866(u8"Настройка");
constexpr auto kHelp = text::cp866(u8"Помощь");
constexpr auto kTest = text::cp866(u8"Контроль");
constexpr auto kQuit = text::cp866(u8"Выход");
// The empty first text stands for the box, so that a text, its window and the item number the menu
// returns share one index.
constexpr const char* kMenuBarTexts[kMenuBarItemCount + 1] = {"", kIncident, kData, kSettings, kHelp, kTest, kQuit};

constexpr auto kBackwards = text::cp866(u8"Назад");
constexpr auto kStepMode = text::cp866(u8"Пошаговый режим");
constexpr auto kTempo = text::cp866(u8"Темп");
constexpr auto kSound = text::cp866(u8"Звук");
constexpr auto kSpeaker = text::cp866(u8"Динамик");
constexpr const char* kSettingsTexts[kSettingsItemCount + 1] = {"", kBackwards, kStepMode, kTempo, kSound, kSpeaker};

// Menu colours: box fill and frame; current item fill, text, first character; other
// items fill, text, first character.
struct MenuColours {
  std::int16_t barFill, barFrame, selFill, selText, selHot, normFill, normText, normHot;
};
constexpr MenuColours kMenuBarColours = {3, 7, 15, 0, 4, 3, 0, 4};
constexpr MenuColours kSettingsColours = {15, 8, 0, 15, 12, 15, 0, 4};

constexpr unsigned kTrackSaveSize = 15;
constexpr unsigned kImageWorkBufferSize = 32767;

ui::Menu makeMenu(ui::Window* const* windows, const char* const* texts, int count, const MenuColours& c) {
  return ui::Menu(windows, texts, static_cast<std::uint16_t>(count), 0, 0, c.barFill, c.barFrame, c.selFill, c.selText,
                  c.selHot, c.normFill, c.normText, c.normHot);
}

}  // namespace

// The menus receive the addresses of the pointer arrays before the body fills them. Those
// addresses lie inside this object, so a copy's menus would still point into the original, which
// is why copying is deleted.
MainScreen::MainScreen()
    : menuBarBox(0, 0, 640, 14, 0, 8, 4, 15, 1, 1, 1),
      settingsBox(192, 14, 178, 84, 3, 15, 4, 7, 1, 1, 1),
      menuBar(makeMenu(menuBarWindows, kMenuBarTexts, kMenuBarItemCount, kMenuBarColours)),
      settingsMenu(makeMenu(settingsWindows, kSettingsTexts, kSettingsItemCount, kSettingsColours)) {
  menuBarWindows[0] = &menuBarBox;
  for (int i = 0; i < kMenuBarItemCount; ++i) {
    menuBarItems[i].init(kMenuBarPlaces[i].x, 0, kMenuBarPlaces[i].width, 14, 0, 4, 4, 1, 1, 1, 1);
    menuBarWindows[i + 1] = &menuBarItems[i];
  }
  settingsWindows[0] = &settingsBox;
  for (int i = 0; i < kSettingsItemCount; ++i) {
    // Rows follow each other every 14 pixels: the first starts at y 22, the fifth at 22 + 14 * 4 =
    // 78. drawValues in settings.cpp relies on these positions.
    settingsItems[i].init(193, static_cast<std::int16_t>(22 + 14 * i), 136, 14, 0, 4, 4, 1, 1, 1, 1);
    settingsWindows[i + 1] = &settingsItems[i];
  }
}

namespace {

std::optional<MainScreen> builtScreen;

}  // namespace

MainScreen& mainScreen() {
  if (!builtScreen) builtScreen.emplace();
  return *builtScreen;
}

// Replaces a screen that already exists, where mainScreen() would keep it with its menus as they
// were left.
void resetMainScreen() { builtScreen.emplace(); }

void setUpMainScreen() {
  MainScreen& screen = mainScreen();
  // The track plot's marker buffers; their allocation is not tested.
  for (void*& save : replay::run.trackSave) save = dos::allocate(kTrackSaveSize);
  replay::screen.workArea.draw(false);
  ui::waitAnyKey();  // the first call only allocates its buffer
  sound::allocSoundBuffers();
  ui::drawMenuStatusLine();
  // Without the memory the toolkit is simply given no work buffer, and set-up goes on.
  if (void* workBuffer = dos::allocate(kImageWorkBufferSize)) pcx::setImageWorkBuffer(workBuffer, kImageWorkBufferSize);
  screen.menuBar.draw(true, menu_bar::Incident);
  ui::showStartHint();
}

}  // namespace shell
