#pragma once
// PNG pictures for the tool: sources of library pictures (any PNG, each pixel turned into
// the nearest EGA colour, a transparent one black) and charts written with the EGA palette.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/pcx/codec.h"

namespace tevkit {

// A picture no larger than maxWidth x maxHeight (the screen, unless told otherwise): a
// larger one is refused before it is decoded.
bool readPng(const std::filesystem::path& path, pcx::Image& image, std::string* error, int maxWidth = 640,
             int maxHeight = 350);
// The picture as a PNG file of the EGA palette, 4 bits a pixel (the low 4 bits of each).
std::vector<std::uint8_t> encodePng(const pcx::Image& image);
// The same of `height` rows of `width` pixels, `stride` bytes apart.
std::vector<std::uint8_t> encodePng(int width, int height, const std::uint8_t* pixels, std::size_t stride);
bool writePng(const std::filesystem::path& path, const pcx::Image& image);

}  // namespace tevkit
