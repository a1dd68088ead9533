/*
 * Builds PCX files in memory from a header description and ready-encoded data. Nothing is checked
 * for consistency, so tests can also make files a decoder must refuse.
 */
#pragma once
// Hand-made PCX files of any form, for decoding tests.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace fixture {

struct PcxHeader {
  // The defaults describe a valid 16 by 1 picture: two bytes in each of four planes.
  int bitsPerPixel = 1;
  int planes = 4;
  int bytesPerLine = 2;
  int width = 16;
  int height = 1;
  int xmin = 0;
  int ymin = 0;
  int version = 5;
  std::array<std::uint8_t, 48> palette{};
};

// Stores the low 16 bits, low byte first. The vector must already reach at + 1.
inline void putWord(std::vector<std::uint8_t>& bytes, std::size_t at, int value) {
  bytes[at] = static_cast<std::uint8_t>(value);
  bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

// The 128-byte header followed by `data`, the encoded scan lines as given.
inline std::vector<std::uint8_t> pcxFile(const PcxHeader& h, std::initializer_list<std::uint8_t> data) {
  std::vector<std::uint8_t> file(128);
  file[0] = 0x0A;
  file[1] = static_cast<std::uint8_t>(h.version);
  file[2] = 1;
  file[3] = static_cast<std::uint8_t>(h.bitsPerPixel);
  putWord(file, 4, h.xmin);
  putWord(file, 6, h.ymin);
  // Corners are inclusive: xmin 300 and width 2 give 301.
  putWord(file, 8, h.xmin + h.width - 1);
  putWord(file, 10, h.ymin + h.height - 1);
  for (std::size_t i = 0; i < h.palette.size(); ++i) file[16 + i] = h.palette[i];
  file[65] = static_cast<std::uint8_t>(h.planes);
  putWord(file, 66, h.bytesPerLine);
  file.insert(file.end(), data.begin(), data.end());
  return file;
}

}  // namespace fixture
