/*
 * Decodes a palette PNG through libpng into one byte a pixel; the file handle closes itself, while
 * each return made after the libpng structures are created destroys them by hand.
 */
#include "support/png_reader.h"

#include <png.h>

#include <cstdio>
#include <memory>

namespace support {

std::optional<Screenshot> readScreenshot(const std::string& path) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!file) return std::nullopt;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // The null test stands first because png_jmpbuf needs a png. With no error handlers given,
  // libpng reports a failure by jumping back here, where setjmp then returns non-zero.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return std::nullopt;
  }
  png_init_io(png, file.get());
  png_read_info(png, info);
  if (png_get_color_type(png, info) != PNG_COLOR_TYPE_PALETTE) {
    png_destroy_read_struct(&png, &info, nullptr);
    return std::nullopt;
  }
  png_set_packing(png);  // rows of 1, 2 or 4 bits a pixel read as a byte each
  Screenshot shot;
  shot.width = static_cast<int>(png_get_image_width(png, info));
  shot.height = static_cast<int>(png_get_image_height(png, info));
  shot.indices.resize(static_cast<std::size_t>(shot.width) * shot.height);
  for (int y = 0; y < shot.height; ++y)
    png_read_row(png, shot.indices.data() + static_cast<std::size_t>(y) * shot.width, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return shot;
}

}  // namespace support
