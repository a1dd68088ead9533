#pragma once
// ZSoft PCX pictures in memory: decoding every common form to EGA palette indices, and
// encoding 16-colour pictures as version 5, RLE, 4 planes of 1 bit, even bytes per line.

#include <cstdint>
#include <span>
#include <vector>

namespace pcx {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // palette indices 0-15, row by row
  std::uint8_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// The picture of a complete PCX file, or a negative toolkit result (result::NotPcx,
// result::ReadError for a damaged or truncated file). Never reads outside `file`.
int decode(std::span<const std::uint8_t> file, Image& image);
// A version 5 file of 4 planes of 1 bit with the EGA palette; width and height 1 to 65535.
std::vector<std::uint8_t> encode(const Image& image);

}  // namespace pcx
