#include "replay/replay_state.h"

#include "replay/incident_screen.h"

namespace replay {

ReplayRun run;
IncidentScreen screen;

}  // namespace replay
