#pragma once
// The bytes of a picture in a file, read through the toolkit's work buffer, as a source for
// the picture reader. The picture starts at the file's position when the source is made:
// the file's start, or a member of an image library.

#include <cstdint>
#include <span>

#include "platform/machine/dos.h"

namespace pcx {

class FileSource {
 public:
  // `wholeFile`: the picture ends with the file, so a 256-colour trailer may be looked for there.
  FileSource(dos::Handle file, bool wholeFile);
  int next() { return position_ < filled_ ? buffer_[position_++] : refill(); }
  // Back to the first byte after the header.
  bool restart();
  bool readPaletteAtEnd(std::uint8_t* rgb);

 private:
  int refill();

  dos::Handle file_;
  bool wholeFile_;
  std::int64_t start_;
  std::span<std::uint8_t> buffer_;
  std::size_t filled_ = 0;
  std::size_t position_ = 0;
};

}  // namespace pcx
