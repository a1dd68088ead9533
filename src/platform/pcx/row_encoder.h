#pragma once
// Encoding one scan line of 16-colour pixels as 4 planes of 1 bit, run-length encoded.
// Runs end at each plane's end, so every plane's line stands on its own.

#include <cstdint>
#include <cstring>

namespace pcx {

// The bytes a line of `bytesPerLine` bytes in each of the 4 planes can take at most.
inline std::size_t maxEncodedRow(int bytesPerLine) { return 8 * static_cast<std::size_t>(bytesPerLine); }

// The plane bits of 8 pixels: bit `plane` of each pixel, leftmost pixel highest.
inline std::uint8_t planeByte(std::uint64_t eightPixels, int plane) {
  const std::uint64_t bits = (eightPixels >> plane) & 0x0101010101010101u;
  return static_cast<std::uint8_t>((bits * 0x8040201008040201u) >> 56);
}

// Encodes `width` pixels (palette indices, one byte each) into `out`, which holds
// maxEncodedRow(bytesPerLine) bytes; returns the bytes written. `line` holds bytesPerLine bytes.
inline std::size_t encodeRow(const std::uint8_t* pixels, int width, int bytesPerLine, std::uint8_t* line,
                             std::uint8_t* out) {
  std::size_t written = 0;
  for (int plane = 0; plane < 4; ++plane) {
    for (int i = 0; i < bytesPerLine; ++i) {
      std::uint64_t eight = 0;
      const int first = 8 * i;
      if (first + 8 <= width) {
        std::memcpy(&eight, pixels + first, 8);
      } else if (first < width) {
        std::memcpy(&eight, pixels + first, static_cast<std::size_t>(width - first));
      }
      line[i] = planeByte(eight, plane);
    }
    for (int i = 0; i < bytesPerLine;) {
      const std::uint8_t value = line[i];
      int run = 1;
      while (i + run < bytesPerLine && run < 63 && line[i + run] == value) ++run;
      if (run > 1 || value >= 0xC0) out[written++] = static_cast<std::uint8_t>(0xC0 | run);
      out[written++] = value;
      i += run;
    }
  }
  return written;
}

}  // namespace pcx
