// Screen rectangles saved as PCX files: the snapshots that overlays put back when they close.
#include <algorithm>
#include <cerrno>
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

struct Area {
  int left, top, width, height;  // on the page
};

// The area of the page as a version 5 picture, its bytes handed to `put`.
template <class Put>
void encodeArea(const machine::Page& pixels, const Area& area, Put&& put) {
  const int bytesPerLine = evenBytesPerLine(area.width);
  for (const std::uint8_t byte : sixteenColourHeader(area.width, area.height, bytesPerLine)) put(byte);
  for (int row = 0; row < area.height; ++row) {
    const std::uint8_t* line = &pixels[area.top + row][area.left];
    encodeRow(
        bytesPerLine,
        [&](int i) {
          std::uint64_t eight = 0;
          const int start = 8 * i;
          if (start < area.width)
            std::memcpy(&eight, line + start, static_cast<std::size_t>(std::min(8, area.width - start)));
          return eight;
        },
        put);
  }
}

// The area written to the file: 0, or the error of the write, the file then gone.
int saveToFile(dos::Handle handle, const char* file, const machine::Page& pixels, const Area& area) {
  FileWriter writer(handle);
  encodeArea(pixels, area, [&writer](std::uint8_t byte) { writer.put(byte); });
  const int error = writer.flush() ? 0 : errno;
  dos::close(handle);
  if (error != 0) dos::remove(file);
  return error;
}

}  // namespace

int saveScreenImage(const char* file, int x1, int y1, int x2, int y2, int page) {
  if (const int status = pageStatus(page); status != result::Ok) return status;
  const int left = std::min(x1, x2), top = std::min(y1, y2);
  const long long width = static_cast<long long>(std::max(x1, x2)) - left + 1;
  const long long height = static_cast<long long>(std::max(y1, y2)) - top + 1;
  if (width > kMaxSide || height > kMaxSide) return result::ReadError;
  if (!file) return result::CannotOpen;

  // Only the part on the page is kept: the rest of the rectangle is nothing a picture shown
  // at its corner would put back.
  const long long visibleLeft = std::max<long long>(left, 0), visibleTop = std::max<long long>(top, 0);
  const long long visibleRight = std::min<long long>(left + width, machine::kScreenWidth);
  const long long visibleBottom = std::min<long long>(top + height, machine::kScreenHeight);
  SavedSnapshot snapshot{static_cast<int>(visibleLeft - left), static_cast<int>(visibleTop - top), false, {}};
  if (visibleLeft >= visibleRight || visibleTop >= visibleBottom) {
    dos::remove(file);  // an earlier snapshot of the name is not this one
    snapshot.offPage = true;
    rememberSnapshot(file, std::move(snapshot));
    return result::Ok;
  }
  const Area area{static_cast<int>(visibleLeft), static_cast<int>(visibleTop),
                  static_cast<int>(visibleRight - visibleLeft), static_cast<int>(visibleBottom - visibleTop)};
  const auto& pixels = std::as_const(video()).page(page);

  const dos::Handle handle = dos::create(file);
  const int error = handle < 0 ? errno : saveToFile(handle, file, pixels, area);
  if (error == 0) {
    rememberSnapshot(file, std::move(snapshot));
    return result::Ok;
  }
  // A name that cannot be had in a scratch folder that can: the name is at fault.
  if (handle < 0 && toolkitMachine().dos().scratch.directory() >= 0) return result::CannotOpen;
  // No file can hold it (a full disk, no scratch folder): the screen is put back all the same.
  tellSnapshotsInMemory(std::strerror(error));
  encodeArea(pixels, area, [&snapshot](std::uint8_t byte) { snapshot.picture.push_back(byte); });
  rememberSnapshot(file, std::move(snapshot));
  return result::Ok;
}

}  // namespace pcx
