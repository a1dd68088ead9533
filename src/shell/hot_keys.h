#pragma once
// The replay's hot keys, looked up by scan code alone, so that a letter key acts the same
// with or without Shift, Ctrl or Alt. Some act at once (F1, F4, F7, F8); the others hand a
// command to the command loop and set leaveReplay, which the replay tests at its next
// data frame or instrument step.

namespace shell {

// Reads at most one key and carries out its action; in step mode, while the replay waits
// for a key, waits for one.
void pollHotKeys();

}  // namespace shell
