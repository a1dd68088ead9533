#pragma once
// BIOS services of the machine the running program stands on, called as the programs call
// DOS (dos.h): the keyboard service. Every call is a service point.

#include "platform/machine/keys.h"

namespace bios {

// Keyboard status: is a key waiting?
bool keyAvailable();
// Keyboard read: waits for a key and takes it.
machine::KeyEntry readKey();
// A key as both programs read keys: one, then every key still waiting is dropped, so that
// keys typed ahead or held down do not pile up.
machine::KeyEntry readSingleKey();
// Reads and drops every key still waiting.
void discardWaiting();

}  // namespace bios
