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

namespace {

void appendTo(png_structp png, png_bytep bytes, png_size_t count) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), bytes, bytes + count);
}

void noFlush(png_structp) {}

}  // namespace

std::vector<std::uint8_t> encodePng(const pcx::Image& image) {
  return encodePng(image.width, image.height, image.pixels.data(), static_cast<std::size_t>(image.width));
}

std::vector<std::uint8_t> encodePng(int width, int height, const std::uint8_t* pixels, std::size_t stride) {
  std::vector<std::uint8_t> out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return {};
  }
  out.reserve(static_cast<std::size_t>(width) * height / 8);
  png_set_write_fn(png, &out, appendTo, noFlush);
  // Two pixels a byte, rows unfiltered, the fastest deflate: screens of large flat areas
  // pack well so, at a fraction of the default level's time.
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 4, PNG_COLOR_TYPE_PALETTE,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_compression_level(png, 1);
  png_color palette[16];
  for (int i = 0; i < 16; ++i)
    palette[i] = {machine::kEgaPalette[i].r, machine::kEgaPalette[i].g, machine::kEgaPalette[i].b};
  png_set_PLTE(png, info, palette, 16);
  png_write_info(png, info);
  std::vector<png_byte> row(static_cast<std::size_t>(width + 1) / 2);
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* line = pixels + static_cast<std::size_t>(y) * stride;
    for (int x = 0; x < width; x += 2) {
      const int right = x + 1 < width ? line[x + 1] & 0x0F : 0;
      row[static_cast<std::size_t>(x / 2)] = static_cast<png_byte>((line[x] & 0x0F) << 4 | right);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

bool writePng(const std::filesystem::path& path, const pcx::Image& image) {
  const auto bytes = encodePng(image);
  return !bytes.empty() && writeFile(path, bytes);
}

}  // namespace tevkit
