#pragma once
// Page images as indexed PNG files with the EGA palette: screenshots of the headless host.

#include <string>

#include "platform/machine/video.h"

namespace host {

bool writePagePng(const machine::Page& page, const std::string& path);

}  // namespace host
