#pragma once
// The sound area's state for the whole run, set back as the program starts: no driver
// loaded, no clip buffers or index, the sound settings at their first values, no hot-key
// poll.

namespace machine {
class Machine;
}

namespace sound {

// As the program starts on the machine given, which the driver is then installed in.
void resetState(machine::Machine& machine);
// The machine the driver is installed in and asked through its interrupt.
machine::Machine& soundMachine();

}  // namespace sound
