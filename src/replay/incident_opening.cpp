/*
 * Takes the user from the incident list to a screen ready for replay. openIncident lets
 * chooseIncident fill run.name, and openIncidentFile closes the previous incident, opens the new
 * one, reads its header and indexes its records; only then does layOutScreen set up windows and
 * pictures from the header. All of it works on the shared run and screen objects. A damaged file
 * leads back to the list, while a file that does not open is reported to the caller.
 */
#include <cstdio>
#include <cstring>

#include "platform/graphics/graphics.h"
#include "platform/pcx/toolkit.h"
#include "replay/catalogue.h"
#include "replay/incident_file.h"
#include "replay/incident_screen.h"
#include "replay/instruments.h"
#include "replay/replay_engine.h"
#include "replay/replay_state.h"
#include "replay/track_plot.h"
#include "sound/clip_playback.h"
#include "ui/notices.h"
#include "ui/status_line.h"

namespace replay {
namespace {

namespace format = incident_format;

constexpr const char* kCommonLibrary = "tev.pdf";
constexpr std::int16_t kGreyWithoutFrame = 100;

struct Rect {
  std::int16_t x, y, width, height;
};

// first is the index of the rectangle's x word: 4, for pane 2, takes words 4 to 7 as x, y, width
// and height.
Rect layoutRect(int first) {
  const std::int16_t* words = run.head.layout + first;
  return {words[0], words[1], words[2], words[3]};
}

// The handle 0 stands for no open file, so a second call does nothing.
void closeIncidentFile() {
  if (run.state.incidentFile == 0) return;
  dos::close(run.state.incidentFile);
  run.state.incidentFile = 0;
}

// The wait notice's count of records indexed so far.
void showIndexCount(int index) {
  graphics::bar(361, 179, 385, 187);
  char count[12];
  std::snprintf(count, sizeof count, "%3.3d", index + 1);
  graphics::outtextxy(361, 179, count);
}

bool readIncident() {
  const dos::Handle file = run.state.incidentFile;
  if (!readHeader(file, run.head)) return false;
  // Set once here for showIndexCount, which draws with the current colour and fill style.
  graphics::setcolor(15);
  graphics::setfillstyle(graphics::SOLID_FILL, 2);
  return indexRecords(file, run.head.lastRecord, run.recordPos, run.rec, showIndexCount);
}

// The incident's windows differ only in rectangle and fill; the other settings are common to them.
void initWindow(ui::Window& window, const Rect& r, std::int16_t fillColour, std::int16_t fillPattern) {
  window.init(r.x, r.y, r.width, r.height, 3, fillColour, 4, 15, fillPattern, 1, 1);
}

void layOutScreen() {
  ReplayState& state = run.state;
  screen.workArea.clear(8, 1);
  screen.infoLine.clear(kGreyWithoutFrame, 1);
  // This lengthens the name in place, so it may run only once after each readHeader, and before
  // the pictures below are looked up in that library.
  std::strcat(run.head.name, format::kLibraryExtension.data());  // the reader keeps name short enough

  const Rect pane1 = layoutRect(format::kPane1Rect);
  // Starting from a fresh window drops the previous incident's pane when this one has none.
  screen.pane1 = ui::Window();
  if (pane1.width != 0) {
    initWindow(screen.pane1, pane1, 8, 6);
    pcx::showLibraryImage(run.head.name, "v1.pcx", pane1.x, pane1.y, 0);
  }
  for (int k = 0; k < format::kMessageWindows; ++k)
    initWindow(screen.messageWindow[k], layoutRect(format::kMessage1Rect + 4 * k), 7, 1);

  // The faces loaded below carry no needle. Without this reset drawNeedleDial would try to erase
  // the last incident's needle by XOR and so draw it instead.
  variometerNeedle.needleDrawn = 0;
  airspeedNeedle.needleDrawn = 0;
  pcx::showLibraryImage(kCommonLibrary, "var.pcx", 400, 0, 1);
  pcx::showLibraryImage(kCommonLibrary, "var.pcx", 520, 0, 1);
  pcx::showLibraryImage(kCommonLibrary, "kus.pcx", 400, 100, 1);
  pcx::showLibraryImage(kCommonLibrary, "kus.pcx", 520, 100, 1);
  pcx::showLibraryImage(kCommonLibrary, "alt.pcx", 520, 200, 1);
  // The copy at (400, 200) is the clean face that drawAltimeter restores before each drawing.
  pcx::showLibraryImage(kCommonLibrary, "alt.pcx", 400, 200, 1);

  const Rect pane2 = layoutRect(format::kPane2Rect);
  screen.pane2 = ui::Window();
  if (pane2.width != 0 && pane2.height != 0) {
    initWindow(screen.pane2, pane2, 8, 1);
    screen.pane2.draw(false);
    pcx::showLibraryImage(run.head.name, "v2.pcx", pane2.x, pane2.y, 0);
    state.pane2Shown = true;
  }
  for (const ui::Window& window : screen.messageWindow)
    if (window.getWidth() != 0) window.draw(false);

  state.currentRecord = 0;
  state.clocksShown = 0;
  // Indexing left the file position after the last record; the replay reads on from the first.
  dos::seek(state.incidentFile, static_cast<long>(run.recordPos[0]), dos::Origin::Start);
  state.leaveReplay = 0;
  // Stepping and backward running do not carry over to a new incident; a status cell is redrawn
  // only if its mode was on.
  if (state.stepMode) {
    state.stepMode = 0;
    ui::drawStatusCell(ui::StatusCell::Step, false);
  }
  if (state.backwards) {
    state.backwards = 0;
    ui::drawStatusCell(ui::StatusCell::Backwards, false);
  }
  state.tempo = 100;
}

}  // namespace

OpenFileResult openIncidentFile() {
  ReplayState& state = run.state;
  sound::loadSoundIndex(run.name);
  resetTracks();
  // The old file is closed before the new one is tried, so after NotOpened no incident file is
  // open.
  closeIncidentFile();
  const dos::Handle file = dos::open(run.name);
  if (file < 0) return OpenFileResult::NotOpened;
  state.incidentFile = file;
  state.incidentLoaded = 1;
  state.currentRecord = 0;
  screen.workArea.clear(8, 1);
  ui::showWaitNotice();
  if (!readIncident()) {
    closeIncidentFile();
    return OpenFileResult::Damaged;
  }
  state.currentRecord = 0;
  dos::seek(file, static_cast<long>(run.recordPos[0]), dos::Origin::Start);
  layOutScreen();
  return OpenFileResult::Opened;
}

OpenResult openIncident() {
  for (;;) {
    // Each pass starts without the sound index of the file tried before, since openIncidentFile
    // loads one even for a file that proves damaged.
    sound::resetSoundIndex();
    if (chooseIncident(run.name) == ListChoice::QuitConfirmed) return OpenResult::QuitConfirmed;
    switch (openIncidentFile()) {
      case OpenFileResult::Opened:
        return OpenResult::Opened;
      case OpenFileResult::NotOpened:
        return OpenResult::NotOpened;
      case OpenFileResult::Damaged:
        ui::showDamagedFileNotice(run.name);
        break;
    }
  }
}

}  // namespace replay
