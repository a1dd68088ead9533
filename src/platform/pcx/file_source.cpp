/*
 * Hands out a picture's bytes one at a time, refilling the work buffer from the file when it runs
 * out. Looking for the palette empties that buffer and may move the file position, so the rows can
 * be read again only after a restart.
 */
#include "platform/pcx/file_source.h"

#include <cstring>

#include "platform/pcx/format.h"
#include "platform/pcx/toolkit_state.h"

namespace pcx {

FileSource::FileSource(dos::Handle file, bool wholeFile)
    : file_(file), wholeFile_(wholeFile), start_(dos::tell(file)), buffer_(workBuffer()) {}

int FileSource::refill() {
  position_ = filled_ = 0;
  if (start_ < 0) return -1;
  const long got = dos::read(file_, buffer_.data(), buffer_.size());
  if (got <= 0) return -1;
  filled_ = static_cast<std::size_t>(got);
  // A byte comes back as 0 to 255, so it cannot be confused with the -1 for the end or an error.
  return buffer_[position_++];
}

bool FileSource::restart() {
  position_ = filled_ = 0;
  return start_ >= 0 && dos::seek(file_, start_ + static_cast<std::int64_t>(kHeaderSize), dos::Origin::Start) >= 0;
}

bool FileSource::readPaletteAtEnd(std::uint8_t* rgb) {
  position_ = filled_ = 0;
  if (!wholeFile_) return false;
  const std::int64_t length = dos::length(file_);
  if (length < start_ + static_cast<std::int64_t>(kHeaderSize + kPaletteTrailerSize)) return false;
  if (dos::seek(file_, length - static_cast<std::int64_t>(kPaletteTrailerSize), dos::Origin::Start) < 0) return false;
  if (dos::read(file_, buffer_.data(), kPaletteTrailerSize) != static_cast<long>(kPaletteTrailerSize)) return false;
  if (buffer_[0] != kPaletteTrailerMark) return false;
  // The caller's palette is touched only once the whole trailer is read and its mark found.
  std::memcpy(rgb, buffer_.data() + 1, kPaletteTrailerSize - 1);
  return true;
}

}  // namespace pcx
