#pragma once
// Page images as indexed PNG files with the EGA palette: screenshots of the headless host.

#include <string>

#include "platform/machine/video.h"

namespace host {

// Writes the file whole, replacing the one before only then; empty when written, else why
// not ("No space left on device").
std::string writePagePng(const machine::Page& page, const std::string& path);

}  // namespace host
