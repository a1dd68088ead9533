#pragma once
// The small picture at the right of the incident list's key line: 168 x 13 pixels in
// 16 colours, a PCX picture the program carries in memory.

#include <cstdint>
#include <span>

namespace replay {

inline constexpr int kListPictureWidth = 168, kListPictureHeight = 13;

// The PCX bytes, made on the first call and kept for the run.
std::span<const std::uint8_t> listPicture();

}  // namespace replay
