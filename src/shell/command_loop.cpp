/*
 * Runs pass after pass: fetch a command, carry it out, then replay the loaded incident until it is
 * left. The command is kept in commands between passes, while incidentLoaded and leaveReplay in
 * the replay state decide whether the replay starts and when it stops. The loop has no exit of its
 * own; the exit functions end the program from inside a command.
 */
#include "shell/command_loop.h"

#include "replay/replay_engine.h"
#include "replay/replay_state.h"
#include "shell/exits.h"
#include "shell/instrument_image.h"
#include "shell/knowledge_test.h"
#include "shell/main_screen.h"
#include "shell/settings.h"
#include "ui/help.h"
#include "ui/notices.h"
#include "ui/status_line.h"
#include "ui/text_viewer.h"

namespace shell {

CommandState commands;

namespace {

void openIncident() {
  switch (replay::openIncident()) {
    case replay::OpenResult::Opened:
      return;
    case replay::OpenResult::NotOpened:
      // No break is needed, as the exit functions end the program; if this one returned, control
      // would fall into the next case.
      exitIncidentNotOpened();
    case replay::OpenResult::QuitConfirmed:
      exitFromIncidentList();
  }
}

void carryOut(std::int16_t command) {
  replay::ReplayState& state = replay::run.state;
  switch (command) {
    case menu_bar::Incident:
      openIncident();
      break;
    case menu_bar::Data:
      if (state.incidentLoaded) ui::showTextData(replay::run.head.name);  // the image library's name
      break;
    case menu_bar::Settings:
      if (state.incidentLoaded) settingsDialog();
      break;
    case menu_bar::Help:
      state.leaveReplay = 0;
      ui::showHelp();
      break;
    case menu_bar::Test:
      if (state.incidentLoaded) runKnowledgeTest();
      break;
    case menu_bar::Quit:
      state.leaveReplay = 0;
      // Only an answer of 1 ends the program; after any other the pass goes on to the replay.
      if (ui::confirmQuit(instrumentImage) == 1) exitByUser();
      break;
    default:
      break;
  }
}

// One pass: a command, then the replay until a hot key leaves it; without an incident the
// start hint and the menu bar again.
void runPass() {
  ui::Menu& menuBar = mainScreen().menuBar;
  replay::ReplayState& state = replay::run.state;
  if (commands.command < kPendingCommand) {
    menuBar.draw(true, menu_bar::Incident);
    commands.command = menuBar.run();
  }
  // With command 7 and pendingCommand 6 the menu bar is drawn but not run. The 6 replaces the 7,
  // so the request is used up and does not repeat on the next pass.
  if (commands.command == kPendingCommand) {
    commands.command = commands.pendingCommand;
    menuBar.draw(true, commands.command);
  }
  carryOut(commands.command);
  if (!state.incidentLoaded) {
    // A value below kPendingCommand, so the next pass asks the menu bar.
    commands.command = menu_bar::Incident;
    ui::showStartHint();
    menuBar.draw(true, menu_bar::Incident);
    return;
  }
  menuBar.draw(false, menu_bar::Incident);
  ui::drawReplayStatusLine(state.backwards != 0, state.stepMode != 0);
  // The flag may still be set from the key that ended the last replay, and would stop this one at
  // its first timed record.
  state.leaveReplay = 0;
  replay::replayRecords();
}

}  // namespace

void runCommandLoop() {
  commands = CommandState{};
  for (;;) runPass();
}

}  // namespace shell
