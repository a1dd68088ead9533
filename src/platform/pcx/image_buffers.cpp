// Off-screen picture buffers: one byte a pixel in the machine's conventional memory. The
// machine has no expanded memory, so a buffer of kind 0 cannot be had.
#include <algorithm>
#include <array>
#include <cstring>

#include "platform/machine/dos.h"
#include "platform/machine/machine.h"
#include "platform/pcx/file_source.h"
#include "platform/pcx/library_access.h"
#include "platform/pcx/place_picture.h"
#include "platform/pcx/screen.h"
#include "platform/pcx/toolkit.h"
#include "platform/pcx/toolkit_state.h"

namespace pcx {

namespace {

inline constexpr int kExpandedMemory = 0;
inline constexpr int kConventionalMemory = 1;

struct ImageBuffer {
  std::uint8_t* pixels = nullptr;  // null: the handle is free
  int width = 0;
  int height = 0;
};

std::array<ImageBuffer, 16> buffers;

// Handles are 1 and up, so that 0 is never a buffer.
ImageBuffer* bufferOf(int handle) {
  // Handles out of range and handles whose slot is free both come back as null, so callers need
  // only one test.
  if (handle < 1 || handle > static_cast<int>(buffers.size())) return nullptr;
  ImageBuffer& buffer = buffers[static_cast<std::size_t>(handle - 1)];
  return buffer.pixels ? &buffer : nullptr;
}

// Rounds down where plain division would round towards zero: -1 and -8 both give -1, and -9 gives
// -2. A column just left of the page thus stays in the byte to its left instead of moving into
// byte 0.
long long floorDiv8(long long value) { return value >= 0 ? value / 8 : -((7 - value) / 8); }

}  // namespace

void forgetImageBuffers() { buffers = {}; }

int createImageBuffer(int kind, int* handle, int type, int width, int height) {
  if (kind != kExpandedMemory && kind != kConventionalMemory) return result::BufferBadKind;
  if (handle == nullptr) return result::BufferBadHandle;
  if (!validDisplayType(type)) return result::NoDisplayType;
  // A buffer holds at most one page of the display.
  if (width < 1 || height < 1 || width > machine::kScreenWidth || height > machine::kScreenHeight) {
    return result::BufferTooLarge;
  }
  // Refused only after the other arguments pass, so a request of kind 0 with a bad size reports
  // the size.
  if (kind == kExpandedMemory) return result::BufferNoMemory;
  // The lowest free slot is taken, so the number of a freed handle can be handed out again.
  // `*handle` is written only once the memory has been had.
  const auto free = std::find_if(buffers.begin(), buffers.end(), [](const ImageBuffer& b) { return !b.pixels; });
  if (free == buffers.end()) return result::BufferNoMemory;
  auto* pixels = static_cast<std::uint8_t*>(dos::allocate(static_cast<std::size_t>(width) * height));
  if (pixels == nullptr) return result::BufferNoMemory;
  *free = ImageBuffer{pixels, width, height};
  *handle = static_cast<int>(free - buffers.begin()) + 1;
  return result::Ok;
}

int loadLibraryImageToBuffer(const char* library, const char* image, int handle) {
  ImageBuffer* buffer = bufferOf(handle);
  if (buffer == nullptr) return result::BufferBadHandle;
  dos::Handle file = -1;
  if (const int status = openLibraryImage(library, image, file); status < 0) return status;
  FileSource source(file, false);
  // The buffer itself is the clipping area, so each run handed to the copy below lies inside it.
  // Pixels that a smaller picture does not cover keep their values.
  const int status = placePicture(source, 0, 0, buffer->width, buffer->height,
                                  [buffer](int x, int y, const std::uint8_t* indices, int count) {
                                    std::memcpy(buffer->pixels + static_cast<std::size_t>(y) * buffer->width + x,
                                                indices, static_cast<std::size_t>(count));
                                  });
  dos::close(file);
  return status;
}

int showImageBufferRegion(int handle, int sx, int sy, int x1, int y1, int x2, int y2, int page) {
  const ImageBuffer* buffer = bufferOf(handle);
  if (buffer == nullptr) return result::BufferBadHandle;
  if (const int status = pageStatus(page); status != result::Ok) return status;
  // Columns go in whole bytes of 8 pixels, as the planes of video memory hold them.
  const long long screenLeft = 8LL * floorDiv8(x1);
  const long long sourceLeft = 8LL * floorDiv8(sx);
  // A last part of fewer than 8 pixels is dropped: x1 = 0 and x2 = 12 give 13 / 8 = 1 byte, so 8
  // pixels. Corners in reverse order give no width.
  const long long width = 8LL * std::max(0LL, (static_cast<long long>(x2) - x1 + 1) / 8);
  // Clipped to the page and to the buffer.
  const long long skip = std::max({0LL, -screenLeft, -sourceLeft});
  // With x1 = -4, x2 = 19 and sx = 0, the run starts at column -8 and is 24 wide; skip is 8, so at
  // most 16 pixels go to column 0, taken from buffer column 8.
  const long long count = std::min({width, machine::kScreenWidth - screenLeft, buffer->width - sourceLeft}) - skip;
  if (count <= 0) return result::Ok;
  for (long long y = std::max(0, y1); y <= y2 && y < machine::kScreenHeight; ++y) {
    const long long row = sy + (y - y1);
    // Rows above the buffer are passed over and not treated as the end, because later ones may
    // still fall inside it.
    if (row < 0 || row >= buffer->height) continue;
    drawRun(page, static_cast<int>(screenLeft + skip), static_cast<int>(y),
            buffer->pixels + row * buffer->width + sourceLeft + skip, static_cast<int>(count));
  }
  return result::Ok;
}

int freeImageBuffer(int handle) {
  ImageBuffer* buffer = bufferOf(handle);
  if (buffer == nullptr) return result::BufferFreeFailed;
  // The slot holds the pointer to the memory, so release comes before clearing. A second call with
  // the handle then gives BufferFreeFailed.
  dos::release(buffer->pixels);
  *buffer = ImageBuffer{};
  return result::Ok;
}

}  // namespace pcx
