#pragma once
// What a host shows, in 32-bit pixels: page 0's palette indices, or the text screen before
// graphics mode, through a lookup of the 16 palette colours in the host's pixel format.

#include <array>
#include <cstdint>

#include "platform/machine/video.h"

namespace host {

// The pixel of each palette index in a 32-bit pixel format.
using PixelLookup = std::array<std::uint32_t, 16>;
// Page indices to pixels, row after row `pitch` bytes apart.
void convertPage(const machine::Page& page, const PixelLookup& lookup, void* pixels, int pitch);

// The text screen in pixels, 8 x 16 a character in the test program's font, light grey on
// black, row after row `pitch` bytes apart: 640 x 400.
inline constexpr int kTextWidth = machine::kTextColumns * 8, kTextHeight = machine::kTextRows * 16;
void convertText(const machine::TextScreen& text, const PixelLookup& lookup, void* pixels, int pitch);

}  // namespace host
