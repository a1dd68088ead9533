#pragma once
// The replay program's hot keys, polled wherever the replay moves on or waits: in the
// record loop and while a record's clip waits for the previous one to end. The shell sets
// the poll at start-up; the areas below it only call it.

namespace sound {

using HotKeyPoll = void (*)();

void setHotKeyPoll(HotKeyPoll poll);
// Calls the poll the shell set; nothing before it is set.
void pollHotKeys();

}  // namespace sound
