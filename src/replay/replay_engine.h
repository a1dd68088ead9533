#pragma once
// The replay engine: opens the incident the user chooses and replays its records, forwards
// or backwards, at the chosen tempo, wrapping around at both ends, until a hot key sets
// leaveReplay.

#include "replay/incident.h"

namespace replay {

enum class OpenResult {
  Opened,
  NotOpened,      // the chosen file cannot be opened: the program is to end
  QuitConfirmed,  // Esc in the incident list, confirmed: the program is to end
};

// Lets the user choose an incident from the list and opens it. A damaged incident file is
// refused with a notice and the list comes back.
OpenResult openIncident();

enum class OpenFileResult { Opened, NotOpened, Damaged };
// Opens the incident file run.name and lays out its screen; the list has been shown.
OpenFileResult openIncidentFile();

// The record loop from currentRecord until leaveReplay is found set; at once when the
// incident has no records.
void replayRecords();

// The left instrument place: the altimeter while altimeterShown, else the variometer.
void drawLeftInstrument(const IncidentRecord& record);

}  // namespace replay
