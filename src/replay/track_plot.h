#pragma once
// The two tracks plotted over the incident's pictures and the progress bar of the record
// information line. Each track leaves a trail of red points with a white 3 x 3 marker on
// its current point; what the marker covers is kept in run.trackSave.

#include <cstdint>

#include "replay/incident.h"
#include "replay/replay_state.h"
#include "ui/window.h"

namespace replay {

struct TrackPoint {
  std::int16_t x = 0;
  std::int16_t y = 0;
};

// The point of each track's marker, in screen pixels.
extern TrackPoint trackLast[kTrackCount];

// Whenever an incident is chosen: both trackLast points to (0, 0), no marker on screen.
void resetTracks();

// Plots record i (of last record n) on both tracks: each from the data frame's point of its
// pane (offsets from the pane's top-left corner) over pane1 and pane2. A pane of width 0
// has no track.
void drawTrack(const ui::Window& pane1, const ui::Window& pane2, int i, int n, const IncidentRecord& record);

// The bar for record b of last record a, its left end at x and its top at y.
void drawProgressBar(int a, int b, int x, int y);

}  // namespace replay
