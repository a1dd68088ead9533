#include "replay/replay_state.h"

namespace replay {

ReplayRun run;

}  // namespace replay
