#pragma once
// The sound area's state for the whole run, set back as the program starts: no driver
// loaded, no clip buffers or index, the sound settings at their first values, no hot-key
// poll.

namespace sound {

void resetState();

}  // namespace sound
