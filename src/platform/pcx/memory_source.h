#pragma once
// The bytes of a picture held in memory, as a source for the picture reader.

#include <cstdint>
#include <cstring>
#include <span>

#include "platform/pcx/format.h"

namespace pcx {

class MemorySource {
 public:
  explicit MemorySource(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  // Back to the first byte after the header.
  bool restart() {
    position_ = kHeaderSize;
    return true;
  }
  int next() { return position_ < bytes_.size() ? bytes_[position_++] : -1; }
  bool readPaletteAtEnd(std::uint8_t* rgb) const {
    if (bytes_.size() < kHeaderSize + kPaletteTrailerSize) return false;
    const std::size_t mark = bytes_.size() - kPaletteTrailerSize;
    if (bytes_[mark] != kPaletteTrailerMark) return false;
    std::memcpy(rgb, bytes_.data() + mark + 1, kPaletteTrailerSize - 1);
    return true;
  }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t position_ = 0;
};

}  // namespace pcx
