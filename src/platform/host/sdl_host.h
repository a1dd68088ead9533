#pragma once
// The SDL2 host: one resizable window showing page 0 at the 4:3 shape it had on a monitor,
// sharply scaled; the keyboard as set-1 scan codes with code page 866 characters; sound
// through SDL audio; real time.

#include <memory>
#include <string>

#include "platform/machine/host_interface.h"

namespace host {

// The host of a program that owns the window, titled as given (the program's name when
// nullptr). Nothing, with the reason in *error, when SDL cannot open one.
std::unique_ptr<machine::HostInterface> createSdlHost(const char* title, std::string* error);
// The host of a child program drawing into its parent's window: keys come from the shared
// keyboard buffer, which the parent's host fills, and time is real.
std::unique_ptr<machine::HostInterface> createSdlChildHost();

}  // namespace host
