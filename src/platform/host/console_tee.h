#pragma once
// What a program writes on standard output goes to the terminal as it is (UTF-8) and, in
// code page 866, onto the machine's text screen, which the window shows until graphics
// mode is set: the banner and the start-up messages appear where the PC showed them.

#include <cstdio>
#include <string>
#include <string_view>

#include "platform/machine/video.h"

namespace host {

// A stream writing to `descriptor` and onto the text screen of `video`.
std::FILE* openConsoleTee(int descriptor, machine::Video& video);

// The code page 866 text of whole UTF-8 text; characters the code page lacks are left out.
std::string screenText(std::u8string_view utf8, std::size_t* used = nullptr);

}  // namespace host
