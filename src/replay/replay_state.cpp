/*
 * Defines the shared replay state and returns it, together with the catalogue, instruments and
 * tracks, to its starting values.
 */
#include "replay/replay_state.h"

#include "replay/catalogue.h"
#include "replay/incident_screen.h"
#include "replay/instruments.h"
#include "replay/track_plot.h"

namespace replay {

ReplayRun run;
IncidentScreen screen;

void resetState() {
  run = ReplayRun{};
  screen = IncidentScreen{};
  resetCatalogue();
  resetInstruments();
  resetTracks();
}

}  // namespace replay
