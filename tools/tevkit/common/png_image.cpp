#include "common/png_image.h"

#include <png.h>

#include <cstring>
#include <vector>

#include "common/files.h"
#include "platform/machine/video.h"
#include "platform/pcx/colours.h"

namespace tevkit {

bool readPng(const std::filesystem::path& path, pcx::Image& image, std::string* error, int maxWidth, int maxHeight) {
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, path.c_str())) {
    *error = png.message;
    return false;
  }
  if (png.width == 0 || png.height == 0 || png.width > static_cast<png_uint_32>(maxWidth) ||
      png.height > static_cast<png_uint_32>(maxHeight)) {
    *error = "too large: " + std::to_string(png.width) + " x " + std::to_string(png.height) + ", more than " +
             std::to_string(maxWidth) + " x " + std::to_string(maxHeight);
    png_image_free(&png);
    return false;
  }
  png.format = PNG_FORMAT_RGBA;
  std::vector<png_byte> rgba(PNG_IMAGE_SIZE(png));
  if (!png_image_finish_read(&png, nullptr, rgba.data(), 0, nullptr)) {
    *error = png.message;
    png_image_free(&png);
    return false;
  }
  image.width = static_cast<int>(png.width);
  image.height = static_cast<int>(png.height);
  image.pixels.resize(static_cast<std::size_t>(image.width) * image.height);
  for (std::size_t i = 0; i < image.pixels.size(); ++i) {
    const png_byte* p = &rgba[4 * i];
    image.pixels[i] = static_cast<std::uint8_t>(p[3] < 128 ? 0 : pcx::nearestEgaColour(p[0], p[1], p[2]));
  }
  return true;
}

std::vector<std::uint8_t> encodePng(const pcx::Image& image) {
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.width);
  png.height = static_cast<png_uint_32>(image.height);
  png.format = PNG_FORMAT_RGB_COLORMAP;
  png.colormap_entries = 16;
  png_byte colormap[16 * 3];
  for (int i = 0; i < 16; ++i) {
    colormap[3 * i] = machine::kEgaPalette[i].r;
    colormap[3 * i + 1] = machine::kEgaPalette[i].g;
    colormap[3 * i + 2] = machine::kEgaPalette[i].b;
  }
  png_alloc_size_t size = 0;
  if (!png_image_write_to_memory(&png, nullptr, &size, 0, image.pixels.data(), image.width, colormap)) return {};
  std::vector<std::uint8_t> bytes(size);
  if (!png_image_write_to_memory(&png, bytes.data(), &size, 0, image.pixels.data(), image.width, colormap)) return {};
  bytes.resize(size);
  return bytes;
}

bool writePng(const std::filesystem::path& path, const pcx::Image& image) {
  const auto bytes = encodePng(image);
  return !bytes.empty() && writeFile(path, bytes);
}

}  // namespace tevkit
