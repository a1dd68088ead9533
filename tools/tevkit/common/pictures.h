#pragma once
// PCX pictures of the data files, decoded only when their header promises no more than the
// screen: no picture the programs show is larger, and a header alone could ask for
// gigabytes.

#include <cstdint>
#include <span>
#include <string>

#include "platform/pcx/codec.h"

namespace tevkit {

// False with the reason in *why: not a PCX picture, larger than the screen, damaged.
bool decodeScreenPicture(std::span<const std::uint8_t> file, pcx::Image& image, std::string* why);

}  // namespace tevkit
