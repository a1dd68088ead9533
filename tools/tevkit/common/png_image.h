#pragma once
// PNG pictures for the tool: sources of library pictures (any PNG, each pixel turned into
// the nearest EGA colour) and charts written with the EGA palette.

#include <filesystem>
#include <string>

#include "platform/pcx/codec.h"

namespace tevkit {

bool readPng(const std::filesystem::path& path, pcx::Image& image, std::string* error);
bool writePng(const std::filesystem::path& path, const pcx::Image& image);

// The EGA palette index nearest to a colour; a transparent pixel is black.
int nearestEgaColour(int red, int green, int blue);

}  // namespace tevkit
