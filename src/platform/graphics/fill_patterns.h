#pragma once
// The 8 x 8 fill patterns of bar, aligned to screen coordinates: a set bit is drawn in
// the fill colour, a clear one in the background colour.

#include <array>
#include <cstdint>

namespace graphics::detail {

inline constexpr int kFillPatternCount = 12;
using FillPattern = std::array<std::uint8_t, 8>;  // rows top down, bit 7 leftmost

// The pattern of a fill style 0-11; row y & 7 serves screen row y, bit 7 - (x & 7) column x.
const FillPattern& fillPattern(int style);

}  // namespace graphics::detail
