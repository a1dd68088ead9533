#pragma once
// The windows the replay draws in: the work area under the menu bar and the record
// information line, fixed for the run, and the track panes and message windows that each
// incident's layout sets up when it is opened. All are pixel windows.

#include "replay/incident_format.h"
#include "ui/window.h"

namespace replay {

struct IncidentScreen {
  ui::Window workArea{0, 13, 640, 324, 3, 8, 4, 3, 1, 1, 1};
  ui::Window infoLine{248, 17, 387, 19, 3, 7, 4, 15, 1, 1, 1};
  // A pane the incident does not have has width 0 and no track.
  ui::Window pane1;
  ui::Window pane2;
  ui::Window messageWindow[incident_format::kMessageWindows];
};

extern IncidentScreen screen;

}  // namespace replay
