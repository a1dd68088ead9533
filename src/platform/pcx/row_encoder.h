#pragma once
// Encoding one scan line of 16-colour pixels as 4 planes of 1 bit, run-length encoded, as
// a stream: no line is held in memory. Runs end at each plane's end, so every plane's line
// stands on its own.

#include <cstdint>

namespace pcx {

// The plane bits of 8 pixels (one byte each, leftmost lowest): bit `plane` of each pixel,
// leftmost pixel highest.
inline std::uint8_t planeByte(std::uint64_t eightPixels, int plane) {
  const std::uint64_t bits = (eightPixels >> plane) & 0x0101010101010101u;
  return static_cast<std::uint8_t>((bits * 0x8040201008040201u) >> 56);
}

// Encodes one line: `eightAt(i)` gives pixels 8i to 8i+7 (zero past the width), `put(byte)`
// takes the encoded bytes.
template <class EightAt, class Put>
void encodeRow(int bytesPerLine, EightAt&& eightAt, Put&& put) {
  for (int plane = 0; plane < 4; ++plane) {
    std::uint8_t value = 0;
    int run = 0;
    auto flush = [&] {
      if (run > 1 || value >= 0xC0) put(static_cast<std::uint8_t>(0xC0 | run));
      put(value);
    };
    for (int i = 0; i < bytesPerLine; ++i) {
      const std::uint8_t byte = planeByte(eightAt(i), plane);
      if (run > 0 && byte == value && run < 63) {
        ++run;
        continue;
      }
      if (run > 0) flush();
      value = byte;
      run = 1;
    }
    if (run > 0) flush();
  }
}

}  // namespace pcx
