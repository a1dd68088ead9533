#pragma once
// The ZSoft PCX file header and the forms of picture data it describes.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace pcx {

inline constexpr std::size_t kHeaderSize = 128;
inline constexpr std::uint8_t kManufacturer = 0x0A;
inline constexpr std::uint8_t kPaletteTrailerMark = 0x0C;
inline constexpr std::size_t kPaletteTrailerSize = 1 + 768;

// How a scan line's bytes become pixels.
enum class Form {
  Planar,    // 1 bit a pixel in each of 1-4 planes
  Packed,    // 2 or 4 bits a pixel in one plane
  Indexed8,  // 8 bits a pixel, colours in the 256-colour trailer
  Rgb,       // 8 bits of red, green and blue in three planes (a fourth, alpha, is ignored)
};

struct Header {
  int version = 0;
  bool compressed = true;
  int bitsPerPixel = 0;
  int planes = 0;
  int bytesPerLine = 0;
  int width = 0;
  int height = 0;
  Form form = Form::Planar;
  std::array<std::uint8_t, 48> palette{};  // 16 RGB entries
  std::size_t bytesPerRow() const { return static_cast<std::size_t>(bytesPerLine) * planes; }
  // Forms whose pixel values are the screen's palette indices.
  bool sixteenColour() const {
    return (form == Form::Planar && planes == 4) || (form == Form::Packed && bitsPerPixel == 4);
  }
};

// The header of a picture: result::Ok, result::NotPcx when the first byte is not 0Ah, or
// result::ReadError for a short, inconsistent or unsupported header.
int parseHeader(std::span<const std::uint8_t> bytes, Header& header);

// The header the encoder writes: version 5, RLE, 4 planes of 1 bit, the EGA palette.
std::array<std::uint8_t, kHeaderSize> sixteenColourHeader(int width, int height, int bytesPerLine);

// The smallest even number of bytes holding `width` pixels of 1 bit.
inline int evenBytesPerLine(int width) { return ((width + 15) / 16) * 2; }

}  // namespace pcx
