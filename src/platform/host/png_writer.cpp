/*
 * Encodes a page as an 8-bit palette PNG through libpng, whose callbacks share the PngOutput on
 * writePagePng's stack. When writeBytes cannot write, it raises a libpng error; onError keeps the
 * first message and jumps back into writePagePng, which returns it. Only a page encoded to its end
 * reaches commit, whose own failure is returned too.
 */
#include "platform/host/png_writer.h"

#include <png.h>

#include <cstring>

#include "platform/host/output_file.h"

namespace host {
namespace {

struct PngOutput {
  OutputFile file;
  std::string why;  // of libpng's first error
};

void onError(png_structp png, png_const_charp message) {
  auto* output = static_cast<PngOutput*>(png_get_error_ptr(png));
  if (output->why.empty()) output->why = message;
  // libpng does not allow an error handler to return, so control leaves by this jump.
  png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

void writeBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* output = static_cast<PngOutput*>(png_get_io_ptr(png));
  if (!output->file.write({data, length})) png_error(png, std::strerror(output->file.error()));
}

void flushNothing(png_structp) {}

}  // namespace

std::string writePagePng(const machine::Page& page, const std::string& path) {
  PngOutput output{OutputFile(path), {}};
  if (!output.file.open()) return std::strerror(output.file.error());
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &output, onError, onWarning);
  if (!png) return "out of memory";
  png_infop info = png_create_info_struct(png);
  // The jump from onError lands here with setjmp giving 1; a null info comes the same way with
  // `why` still empty, hence the fallback text.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return output.why.empty() ? "out of memory" : output.why;
  }
  png_set_write_fn(png, &output, writeBytes, flushNothing);
  png_set_IHDR(png, info, machine::kScreenWidth, machine::kScreenHeight, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color palette[16];
  for (int i = 0; i < 16; ++i)
    palette[i] = {machine::kEgaPalette[i].r, machine::kEgaPalette[i].g, machine::kEgaPalette[i].b};
  png_set_PLTE(png, info, palette, 16);
  png_write_info(png, info);
  for (int y = 0; y < machine::kScreenHeight; ++y) {
    png_byte row[machine::kScreenWidth];
    // Keeps the index inside the 16 palette entries: 0x1F is written as 15.
    for (int x = 0; x < machine::kScreenWidth; ++x) row[x] = page[y][x] & 0x0F;
    png_write_row(png, row);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return output.file.commit() ? "" : std::strerror(output.file.error());
}

}  // namespace host
