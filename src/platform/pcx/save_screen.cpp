// Screen rectangles saved as PCX files: the snapshots that overlays put back when they close.
#include <algorithm>
#include <cstring>
#include <span>
#include <utility>

#include "platform/machine/dos.h"
#include "platform/machine/machine.h"
#include "platform/pcx/format.h"
#include "platform/pcx/row_encoder.h"
#include "platform/pcx/toolkit.h"
#include "platform/pcx/toolkit_state.h"

namespace pcx {

namespace {

// The largest side a PCX header can give.
inline constexpr long long kMaxSide = 65536;

// Bytes written to a file through the work buffer.
class FileWriter {
 public:
  explicit FileWriter(dos::Handle file) : file_(file), buffer_(workBuffer()) {}
  void put(std::uint8_t byte) {
    if (filled_ == buffer_.size()) flush();
    buffer_[filled_++] = byte;
  }
  // False when any write failed.
  bool flush() {
    if (filled_ > 0 && dos::write(file_, buffer_.data(), filled_) != static_cast<long>(filled_)) failed_ = true;
    filled_ = 0;
    return !failed_;
  }

 private:
  dos::Handle file_;
  std::span<std::uint8_t> buffer_;
  std::size_t filled_ = 0;
  bool failed_ = false;
};

}  // namespace

int saveScreenImage(const char* file, int x1, int y1, int x2, int y2, int page) {
  if (const int status = pageStatus(page); status != result::Ok) return status;
  const int left = std::min(x1, x2), top = std::min(y1, y2);
  const long long width = static_cast<long long>(std::max(x1, x2)) - left + 1;
  const long long height = static_cast<long long>(std::max(y1, y2)) - top + 1;
  if (width > kMaxSide || height > kMaxSide) return result::ReadError;
  const dos::Handle handle = file ? dos::create(file) : -1;
  if (handle < 0) return result::CannotOpen;

  const int bytesPerLine = evenBytesPerLine(static_cast<int>(width));
  FileWriter writer(handle);
  for (const std::uint8_t byte : sixteenColourHeader(static_cast<int>(width), static_cast<int>(height), bytesPerLine)) {
    writer.put(byte);
  }
  const auto& pixels = std::as_const(video()).page(page);
  // The parts of the rectangle off the page are saved as colour 0, so that the picture
  // shown at the rectangle's corner gives back exactly what the page held.
  const long long visibleLeft = std::max<long long>(left, 0);
  const long long visibleRight = std::min<long long>(left + width, machine::kScreenWidth);
  for (long long row = 0; row < height; ++row) {
    const long long y = top + row;
    const bool onPage = y >= 0 && y < machine::kScreenHeight;
    encodeRow(
        bytesPerLine,
        [&](int i) {
          std::uint64_t eight = 0;
          if (!onPage) return eight;
          const long long start = left + 8LL * i;
          if (start >= visibleLeft && start + 8 <= visibleRight) {
            std::memcpy(&eight, &pixels[y][start], 8);
            return eight;
          }
          const long long from = std::max(start, visibleLeft), to = std::min(start + 8, visibleRight);
          if (from < to) {
            std::memcpy(reinterpret_cast<std::uint8_t*>(&eight) + (from - start), &pixels[y][from],
                        static_cast<std::size_t>(to - from));
          }
          return eight;
        },
        [&](std::uint8_t byte) { writer.put(byte); });
  }
  const bool written = writer.flush();
  dos::close(handle);
  if (written) return result::Ok;
  dos::remove(file);
  return result::ReadError;
}

}  // namespace pcx
