// Image buffers: width and height as little-endian words, then one byte a pixel, row by row.

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "platform/graphics/graphics.h"
#include "platform/graphics/layer_state.h"
#include "platform/machine/dos.h"

namespace graphics {
namespace {

constexpr std::size_t kHeader = 4;
constexpr long long kMaxSide = 0xFFFF;

// Sides are wide integers because a rectangle between arbitrary int corners can exceed the int
// range.
struct Extent {
  long long width, height;
  std::size_t bytes() const { return kHeader + static_cast<std::size_t>(width * height); }
};

// The corners may come in either order. Starting from 0LL widens the sum before the subtraction,
// so extreme corners do not overflow; the 1 added counts both corners, so 10 to 19 is 10 wide.
Extent extentOf(int left, int top, int right, int bottom) {
  return {std::llabs(0LL + right - left) + 1, std::llabs(0LL + bottom - top) + 1};
}

// The side limits come before bytes(): they make the sides fit the header's 16-bit words and keep
// the product from overflowing.
bool fits(const Extent& extent, const ImageBuffer& buffer) {
  return buffer && extent.width <= kMaxSide && extent.height <= kMaxSide && buffer.size >= extent.bytes();
}

}  // namespace

unsigned imagesize(int left, int top, int right, int bottom) {
  const Extent extent = extentOf(left, top, right, bottom);
  // Zero stands for a rectangle too large for the header, and allocateImage turns it into an empty
  // buffer. A full 640 x 350 page takes 224004 bytes.
  if (extent.width > kMaxSide || extent.height > kMaxSide) return 0;
  return static_cast<unsigned>(extent.bytes());
}

ImageBuffer allocateImage(unsigned size) {
  if (size == 0) return {};
  auto* bytes = static_cast<std::uint8_t*>(dos::allocate(size));
  return bytes ? ImageBuffer{bytes, size} : ImageBuffer{};
}

// Emptying the caller's buffer makes a second release do nothing, but other copies of it keep the
// old pointer.
void releaseImage(ImageBuffer& buffer) {
  if (buffer) dos::release(buffer.bytes);
  buffer = {};
}

// Pixels of the rectangle that lie off the page are kept as background.
void getimage(int left, int top, int right, int bottom, ImageBuffer buffer) {
  const Extent extent = extentOf(left, top, right, bottom);
  // A buffer that is empty or too small is left untouched, header included.
  if (!fits(extent, buffer)) return;
  const long long x0 = std::min(left, right), y0 = std::min(top, bottom);
  buffer.bytes[0] = static_cast<std::uint8_t>(extent.width);
  buffer.bytes[1] = static_cast<std::uint8_t>(extent.width >> 8);
  buffer.bytes[2] = static_cast<std::uint8_t>(extent.height);
  buffer.bytes[3] = static_cast<std::uint8_t>(extent.height >> 8);
  const machine::Page& page = detail::readingPage();
  // The columns on the page: [first, last), an empty run where none is.
  const long long first = std::min(std::max(x0, 0LL), x0 + extent.width);
  // With x0 = -3 and a width of 10, first is 0 and last is 7: three background pixels, then seven
  // copied. With x0 = 700 both come out as 700, an empty run.
  const long long last = std::max(std::min(x0 + extent.width, 0LL + machine::kScreenWidth), first);
  std::uint8_t* out = buffer.bytes + kHeader;
  for (long long y = y0; y < y0 + extent.height; ++y, out += extent.width) {
    // Rows off the page, or with no column on it, are filled whole before page[y] is indexed.
    if (y < 0 || y >= machine::kScreenHeight || first == last) {
      std::fill(out, out + extent.width, detail::kBackground);
      continue;
    }
    std::fill(out, out + (first - x0), detail::kBackground);
    std::copy(page[y] + first, page[y] + last, out + (first - x0));
    std::fill(out + (last - x0), out + extent.width, detail::kBackground);
  }
}

void putimage(int left, int top, ImageBuffer buffer, int op) {
  if (!buffer || buffer.size < kHeader || (op != COPY_PUT && op != XOR_PUT)) return;
  // The size comes from the header, not from buffer.size, so a small image held in a larger buffer
  // is drawn at its own size.
  const Extent extent{buffer.bytes[0] | buffer.bytes[1] << 8, buffer.bytes[2] | buffer.bytes[3] << 8};
  // The header must not promise more pixels than the buffer holds, or writeBlock would be given an
  // extent running past its end.
  if (buffer.size < extent.bytes()) return;
  detail::video().writeBlock(detail::layer().settings.activePage, left, top, buffer.bytes + kHeader, extent.width,
                             extent.height, detail::writeFunctionOf(op));
}

}  // namespace graphics
