#pragma once
// Colours of pictures on the EGA screen: the raw pixel values of a picture turned into the
// screen's palette indices. Sixteen-colour pictures show their values as indices; other
// pictures are mapped to the nearest of the sixteen EGA colours.

#include <array>
#include <cstdint>
#include <span>

#include "platform/pcx/format.h"

namespace pcx {

using ColourMap = std::array<std::uint8_t, 256>;  // pixel value -> palette index

std::uint8_t nearestEgaColour(std::uint8_t r, std::uint8_t g, std::uint8_t b);
ColourMap identityColours();
// Entries of an RGB palette, three bytes each, mapped to the EGA colours.
ColourMap mappedColours(std::span<const std::uint8_t> rgb);
// The colours of a picture as its header gives them; for 8-bit pictures, the grey ramp
// used when the file has no 256-colour trailer.
ColourMap headerColours(const Header& header);

}  // namespace pcx
