#include "shell/hot_keys.h"

#include <cstdint>

#include "platform/machine/bios.h"
#include "replay/replay_engine.h"
#include "replay/replay_state.h"
#include "shell/command_loop.h"
#include "shell/instrument_image.h"
#include "ui/help.h"
#include "ui/notices.h"
#include "ui/status_line.h"

namespace shell {
namespace {

using ui::StatusCell;

// The command is carried out by the command loop once the replay has stopped.
void handOver(std::int16_t command) {
  commands.command = kPendingCommand;
  commands.pendingCommand = command;
  replay::run.state.leaveReplay = 1;
}

void showData() {
  handOver(menu_bar::Data);
  ui::drawStatusCell(StatusCell::Data, true);
}

void openSettings() {
  handOver(menu_bar::Settings);
  ui::drawStatusCell(StatusCell::Settings, true);
}

void startTest() { handOver(menu_bar::Test); }
void quit() { handOver(menu_bar::Quit); }

void help() {
  ui::drawStatusCell(StatusCell::Help, true);
  ui::showHelp();
  ui::drawStatusCell(StatusCell::Help, false);
}

// "Д" to the quit question opens the incident list.
void changeIncident() {
  if (ui::confirmQuit(instrumentImage) != 1) return;
  handOver(menu_bar::Incident);
  ui::drawStatusCell(StatusCell::Incident, true);
}

void switchInstrument() {
  replay::ReplayState& state = replay::run.state;
  state.altimeterShown = state.altimeterShown ? 0 : 1;
  replay::drawLeftInstrument(replay::run.rec);
}

void toggleBackwards() {
  replay::ReplayState& state = replay::run.state;
  state.backwards = state.backwards ? 0 : 1;
  ui::drawStatusCell(StatusCell::Backwards, state.backwards != 0);
}

void toggleStepMode() {
  replay::ReplayState& state = replay::run.state;
  state.stepMode = state.stepMode ? 0 : 1;
  ui::drawStatusCell(StatusCell::Step, state.stepMode != 0);
}

void backToMenu() {
  commands.command = menu_bar::Incident;
  replay::run.state.leaveReplay = 1;
  ui::drawStatusCell(StatusCell::Menu, true);
}

struct HotKey {
  std::uint8_t scanCode;
  void (*action)();
};

// In this order; the letters are the keys of the Russian first letters К, Н, В, П, Д, С.
constexpr HotKey kHotKeys[] = {
    {0x01, changeIncident},    // Esc
    {0x13, startTest},         // R
    {0x15, openSettings},      // Y
    {0x20, quit},              // D
    {0x22, help},              // G
    {0x26, showData},          // L
    {0x2E, changeIncident},    // C
    {0x3B, help},              // F1
    {0x3C, showData},          // F2
    {0x3D, changeIncident},    // F3
    {0x3E, switchInstrument},  // F4
    {0x41, toggleBackwards},   // F7
    {0x42, toggleStepMode},    // F8
    {0x43, openSettings},      // F9
    {0x44, backToMenu},        // F10
};

}  // namespace

void pollHotKeys() {
  const replay::ReplayState& state = replay::run.state;
  if (!(state.stepMode && state.waitForKey) && !bios::keyAvailable()) return;
  const std::uint8_t scanCode = bios::readSingleKey().scanCode;
  for (const HotKey& key : kHotKeys) {
    if (key.scanCode != scanCode) continue;
    key.action();
    return;
  }
}

}  // namespace shell
