/*
 * Turns the plane bytes of a scan line into one palette index a pixel, touching only the bytes
 * that hold the wanted columns. Columns maps a pixel range to bytes, workSize gives the memory for
 * the kept planes and the unpacked pixels, and convertRow unpacks the one into the other. All
 * three must be given the same header, or their byte counts would disagree.
 */
#include "platform/pcx/picture_reader.h"

#include <bit>

namespace pcx {

namespace {

static_assert(std::endian::native == std::endian::little, "8 pixels are spread into a 64-bit word, lowest byte first");

// For each byte of a plane, its 8 bits as the lowest bit of 8 bytes, leftmost pixel first.
constexpr std::array<std::uint64_t, 256> kSpread = [] {
  std::array<std::uint64_t, 256> spread{};
  for (unsigned value = 0; value < 256; ++value) {
    for (unsigned pixel = 0; pixel < 8; ++pixel) {
      // Value 0x81 sets byte 0 and byte 7 to 1: the leftmost and the rightmost pixel.
      if (value & (0x80u >> pixel)) spread[value] |= std::uint64_t{1} << (8 * pixel);
    }
  }
  return spread;
}();

int pixelsPerByte(const Header& header) { return 8 / header.bitsPerPixel; }

}  // namespace

Columns::Columns(const Header& header, int firstColumn, int endColumn) : first(firstColumn), end(endColumn) {
  // An empty range keeps no bytes, so readRow still decodes the data but stores nothing.
  if (end <= first) {
    end = first;
    return;
  }
  const int perByte = pixelsPerByte(header);
  fromByte = static_cast<std::size_t>(first / perByte);
  toByte = static_cast<std::size_t>((end + perByte - 1) / perByte);
  // At 1 bit a pixel, columns 10 to 20 keep bytes 1 and 2, and skip is 10 - 8 = 2.
  skip = first - static_cast<int>(fromByte) * perByte;
}

std::size_t workSize(const Header& header, const Columns& columns) {
  const std::size_t kept = columns.bytesPerPlane();
  return kept * static_cast<std::size_t>(header.planes) + kept * static_cast<std::size_t>(pixelsPerByte(header)) + 8;
}

const std::uint8_t* convertRow(const Header& header, const ColourMap& colours, bool mapColours, const Columns& columns,
                               const std::uint8_t* planes, std::uint8_t* scratch) {
  const std::size_t kept = columns.bytesPerPlane();
  std::uint8_t* out = scratch;
  switch (header.form) {
    case Form::Planar:
      for (std::size_t i = 0; i < kept; ++i) {
        std::uint64_t eight = 0;
        // Plane 0 gives the lowest bit of each index, so a pixel set in planes 0 and 2 becomes 5.
        for (int plane = 0; plane < header.planes; ++plane) eight |= kSpread[planes[plane * kept + i]] << plane;
        std::memcpy(out + 8 * i, &eight, 8);
      }
      break;
    case Form::Packed:
      for (std::size_t i = 0; i < kept; ++i) {
        const std::uint8_t byte = planes[i];
        if (header.bitsPerPixel == 4) {
          out[2 * i] = byte >> 4;
          out[2 * i + 1] = byte & 0x0F;
        } else {
          // The leftmost pixel is in the top bits: 0x1B gives 0, 1, 2, 3.
          for (int pixel = 0; pixel < 4; ++pixel) out[4 * i + pixel] = (byte >> (6 - 2 * pixel)) & 3;
        }
      }
      break;
    case Form::Indexed8:
      std::memcpy(out, planes, kept);
      break;
    case Form::Rgb:
      for (std::size_t i = 0; i < kept; ++i)
        out[i] = nearestEgaColour(planes[i], planes[kept + i], planes[2 * kept + i]);
      // Returns before the colour map, which is for palette indices; these pixels are already
      // matched colours.
      return out + columns.skip;
  }
  const std::size_t pixels = kept * static_cast<std::size_t>(pixelsPerByte(header));
  if (mapColours) {
    for (std::size_t i = 0; i < pixels; ++i) out[i] = colours[out[i]];
  }
  return out + columns.skip;
}

}  // namespace pcx
