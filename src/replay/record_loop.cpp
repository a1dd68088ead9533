#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "platform/graphics/graphics.h"
#include "platform/pcx/toolkit.h"
#include "replay/incident_file.h"
#include "replay/incident_screen.h"
#include "replay/instruments.h"
#include "replay/replay_engine.h"
#include "replay/replay_state.h"
#include "replay/track_plot.h"
#include "sound/clip_playback.h"
#include "sound/hot_key_poll.h"
#include "ui/notices.h"
#include "ui/screen_text.h"

namespace replay {
namespace {

namespace format = incident_format;

constexpr int kLeftInstrumentX = 5, kAirspeedX = 124, kInstrumentY = 238;
constexpr int kProgressBarX = 255, kProgressBarY = 29;
constexpr const char* kTemporaryPicture = "dtmp1.t31";
constexpr int kMessageIdleClear = 20;
// An incident without data frames and instrument steps pauses after each pass through its
// records, at least a second (in delay units of 100 timer clocks), so that a person can
// reach a hot key before a picture that waits for a key takes the next one; hot keys are
// polled every 100 units of it.
constexpr std::int16_t kIdlePassPause = 11932;
constexpr std::int16_t kIdlePollEvery = 100;

constexpr int kGrey = 7, kBlue = 1, kRed = 4, kDarkGrey = 8;

// The information line with its two clock labels and separators, for the whole incident.
void setUpInfoLine() {
  const ui::Window& line = screen.infoLine;
  line.draw(false);
  line.putInsetLabel(1, 3, 20, kGrey, 0, 1, run.head.Name[14]);
  line.putInsetLabel(187, 3, 20, kGrey, kRed, 1, run.head.Name[15]);
  line.putInsetLabel(136, 3, 1, kGrey, 0, 1, ":");
  line.putInsetLabel(160, 3, 1, kGrey, 0, 1, ":");
  line.putInsetLabel(330, 3, 1, kGrey, kRed, 1, ":");
  line.putInsetLabel(354, 3, 1, kGrey, kRed, 1, ":");
}

void drawInstruments(const IncidentRecord& record) {
  drawLeftInstrument(record);
  drawAirspeed(record.w[format::record_word::kAirspeed], kAirspeedX, kInstrumentY);
}

void showPicture(const IncidentRecord& record) {
  namespace word = format::picture_word;
  const std::int16_t* w = record.w;
  const int x = w[word::kX], y = w[word::kY];
  const bool temporary = w[word::kTemporary] == 1;
  if (temporary) pcx::saveScreenImage(kTemporaryPicture, x, y, x + w[word::kWidth] - 1, y + w[word::kHeight] - 1, 0);
  pcx::showLibraryImage(run.head.name, record.str[0], x, y, 0);
  if (!temporary) return;
  ui::waitAnyKey();
  pcx::showImageFile(kTemporaryPicture, x, y, 0);
  dos::remove(kTemporaryPicture);
}

void drawBox(const IncidentRecord& record) {
  namespace word = format::box_word;
  const std::int16_t* w = record.w;
  const ui::Window box(w[word::kX], w[word::kY], w[word::kWidth], w[word::kHeight],
                       w[word::kFramed] != 0 ? w[word::kFrameKind] : 0, w[word::kFillColour], 1, w[word::kFrameColour],
                       w[word::kFillPattern], 1, 1);
  box.draw(false);
}

void drawCaption(const IncidentRecord& record) {
  namespace word = format::caption_word;
  const std::int16_t* w = record.w;
  if (w[word::kBlock] == 1) {
    ui::putTextBlock(w[word::kX], w[word::kY], w[word::kColumns], w[word::kLines], w[word::kFillColour],
                     w[word::kTextColour], w[word::kFillPattern], record.str[0]);
    return;
  }
  graphics::setcolor(w[word::kTextColour]);
  graphics::outtextxy(w[word::kX], w[word::kY], record.str[0]);
}

void showMessage(int k, const char* text, std::int16_t textColour) {
  const ui::Window& window = screen.messageWindow[k];
  const std::int16_t* r = run.head.layout + format::kMessage1Rect + 4 * k;
  window.clear(kGrey, 1);
  ui::putBoxText(r[0], r[1], r[2], r[3], kGrey, textColour, 1, text);
  run.state.messageIdle[k] = 0;
}

// Windows 1 and 2 in blue; window 3 in dark grey, or in red for a text that starts with a
// dot. A window without a message for 20 data frames in a row is cleared, once. A window of
// width 0 is one the incident does not have: nothing is written or cleared there.
void writeMessages(const IncidentRecord& record) {
  for (int k = 0; k < format::kMessageWindows; ++k) {
    if (screen.messageWindow[k].getWidth() == 0) continue;
    const char* text = record.str[k];
    std::int16_t& idle = run.state.messageIdle[k];
    if (text[0] == '\0')
      ++idle;
    else
      showMessage(k, text, k < 2 ? kBlue : text[0] == '.' ? kRed : kDarkGrey);
    if (idle == kMessageIdleClear) screen.messageWindow[k].clear(kGrey, 1);
  }
}

void showClock(std::int16_t dx, std::int16_t colour, format::ClockReading time) {
  char text[16];
  std::snprintf(text, sizeof text, "%2.2d:%2.2d:%2.2d", time.hours, time.minutes, time.seconds);
  screen.infoLine.putLabel(dx, 3, 8, kGrey, colour, 1, text);
}

void showClocksAndProgress(const IncidentRecord& record, int i) {
  showClock(125, 0, format::clockOf(record.w, 0));
  showClock(319, kRed, format::clockOf(record.w, 1));
  drawProgressBar(run.head.lastRecord, i, kProgressBarX, kProgressBarY);
}

// A text for a message window the incident does not have (width 0) is no message: nothing
// of it is shown.
bool hasMessage(const IncidentRecord& record) {
  for (int k = 0; k < format::kMessageWindows; ++k)
    if (record.str[k][0] != '\0' && screen.messageWindow[k].getWidth() != 0) return true;
  return false;
}

void seekRecord(int i) { dos::seek(run.state.incidentFile, static_cast<long>(run.recordPos[i]), dos::Origin::Start); }

void advance(int i) { run.state.currentRecord = static_cast<std::int16_t>(run.state.backwards ? i - 1 : i + 1); }

// Past either end the replay goes on at the other; with the notice, it first waits for a
// key.
void wrapAround(bool notice) {
  ReplayState& state = run.state;
  const int last = run.head.lastRecord;
  if (state.currentRecord == -1) {
    if (notice) ui::waitAnyKey();
    state.currentRecord = static_cast<std::int16_t>(last);
  } else if (state.currentRecord == last + 1) {
    if (notice) ui::waitAnyKey();
    seekRecord(0);
    state.currentRecord = 0;
  }
}

// Data frames and instrument steps: hot keys, clip, track, messages, clocks, step-mode
// wait, pause. False when a hot key has ended the replay at this record.
bool playTimedRecord(const IncidentRecord& record, int i) {
  ReplayState& state = run.state;
  sound::pollHotKeys();
  sound::playRecordClip(i);
  if (state.leaveReplay) return false;
  if (format::isDataFrame(record.w[format::record_word::kKind])) {
    drawTrack(screen.pane1, screen.pane2, i, run.head.lastRecord, record);
    writeMessages(record);
    if (state.clocksShown) showClocksAndProgress(record, i);
    sound::pollHotKeys();
    if (state.stepMode && hasMessage(record)) {
      state.waitForKey = 1;
      sound::pollHotKeys();
      state.waitForKey = 0;
    }
  }
  drawInstruments(record);
  advance(i);
  if (state.tempo != 0) sound::soundDelay(static_cast<std::uint16_t>(state.tempo));
  wrapAround(true);
  return true;
}

}  // namespace

void drawLeftInstrument(const IncidentRecord& record) {
  if (run.state.altimeterShown)
    drawAltimeter(record.w[format::record_word::kAltitude], record.w[format::record_word::kDrum], kLeftInstrumentX,
                  kInstrumentY);
  else
    drawVariometer(record.w[format::record_word::kVerticalSpeed], kLeftInstrumentX, kInstrumentY);
}

void replayRecords() {
  ReplayState& state = run.state;
  IncidentRecord& record = run.rec;
  int untimedInARow = 0;
  while (state.currentRecord >= 0 && state.currentRecord <= run.head.lastRecord) {
    const int i = state.currentRecord;
    seekRecord(i);
    readRecord(state.incidentFile, record);  // the whole file was read once when it was opened
    if (i == 0) {
      state.clocksShown = format::clocksShown(record.w);
      if (state.clocksShown) setUpInfoLine();
    }
    drawInstruments(record);
    const int kind = record.w[format::record_word::kKind];
    if (kind == format::kPictureRecord) showPicture(record);
    if (kind == format::kBoxRecord) drawBox(record);
    if (kind == format::kCaptionRecord) drawCaption(record);
    if (kind > format::kInstrumentStep || kind == format::kPictureRecord) {
      advance(i);
      wrapAround(false);
      if (++untimedInARow <= run.head.lastRecord) continue;
      // A whole pass without a record that polls: pause and poll here.
      untimedInARow = 0;
      const int pause = std::max(state.tempo, kIdlePassPause);
      for (int paused = 0; paused < pause && !state.leaveReplay; paused += kIdlePollEvery) {
        sound::soundDelay(static_cast<std::uint16_t>(std::min<int>(kIdlePollEvery, pause - paused)));
        sound::pollHotKeys();
      }
      if (state.leaveReplay) return;
      continue;
    }
    untimedInARow = 0;
    if (!playTimedRecord(record, i)) return;
  }
}

}  // namespace replay
