#pragma once
// A shot of page 0 under a name, for the key script's shot:FILE and for TEV_SCREENSHOT,
// chosen by what the program links: a PNG file on the desktop (page_shot_png.cpp), the
// page's canvas in a browser (web_screen.cpp).

#include <string>

#include "platform/machine/video.h"

namespace host {

// Empty when the shot was taken, else why not.
std::string takePageShot(const machine::Page& page, const std::string& name);

}  // namespace host
