#pragma once
// The host a user sees and types into, chosen by what the program links: the SDL window on
// the desktop (sdl_window_host.cpp), the page's canvas in a browser (web_host.cpp).

#include <memory>
#include <string>

#include "platform/machine/host_interface.h"
#include "platform/machine/video.h"

namespace host {

// The host of a program that owns the screen, titled as given (the program's name when
// nullptr). Nothing, with the reason in *error, when none can be opened.
std::unique_ptr<machine::HostInterface> createWindowHost(const char* title, std::string* error);
// The host of a child program drawing on its parent's screen.
std::unique_ptr<machine::HostInterface> createWindowChildHost();

// From now on what the program writes on standard output is shown on the text screen of
// `video` too, as the PC showed it before graphics mode.
void teeStandardOutput(machine::Video& video);

}  // namespace host
