#pragma once
// What the replay engine owns for the whole run: the open incident (its file, `head`,
// the single record `rec` and `recordPos`), the chosen file's `name`, the track plot's
// marker buffers and the state that hot keys and settings change.

#include <cstdint>

#include "platform/machine/dos.h"
#include "replay/incident.h"

namespace replay {

struct ReplayState {
  std::int16_t currentRecord = 0;
  std::uint8_t backwards = 0;
  std::uint16_t stepMode = 0;
  std::uint16_t waitForKey = 0;  // set around the step-mode poll: the poll then waits for a key
  std::uint8_t altimeterShown = 0;
  std::int16_t tempo = 100;  // soundDelay units after each data frame and instrument step
  std::uint8_t leaveReplay = 0;
  std::uint16_t incidentLoaded = 0;
  std::uint8_t clocksShown = 0;
  std::int16_t messageIdle[3] = {};
  bool pane2Shown = false;
  dos::Handle incidentFile = 0;  // 0 while no incident file is open
};

inline constexpr int kTrackCount = 2;

struct ReplayRun {
  IncidentHeader head;
  IncidentRecord rec;
  std::uint32_t recordPos[incident_format::kMaxRecords] = {};
  char* name = nullptr;               // the chosen incident file, as the catalogue gives it
  void* trackSave[kTrackCount] = {};  // what each track's marker covers
  ReplayState state;
};

extern ReplayRun run;
// No incident, no needle or track marker drawn, no buffer lent, the first settings: as
// the program starts.
void resetState();

}  // namespace replay
