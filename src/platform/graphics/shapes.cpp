// Filled bars, rectangles, lines and single pixels on the active page.

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "platform/graphics/fill_patterns.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/layer_state.h"

namespace graphics {

using detail::layer;

void bar(int left, int top, int right, int bottom) {
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  const int x1 = std::max(left, 0), x2 = std::min(right, machine::kScreenWidth - 1);
  const int y1 = std::max(top, 0), y2 = std::min(bottom, machine::kScreenHeight - 1);
  const auto& pattern = detail::fillPattern(layer().settings.fillPattern);
  const auto fill = static_cast<std::uint8_t>(layer().settings.fillColour);
  machine::Page& page = detail::drawingPage();
  for (int y = y1; y <= y2; ++y) {
    const std::uint8_t row = pattern[y & 7];
    for (int x = x1; x <= x2; ++x) page[y][x] = row & (0x80 >> (x & 7)) ? fill : detail::kBackground;
  }
}

// Bresenham's line: step i's minor coordinate is minor1 + round(i * minorSpan / majorSpan),
// kept as a quotient and an error term. Only the steps whose major coordinate lies on the
// page are visited, however long the line.
void line(int x1, int y1, int x2, int y2) {
  const bool xMajor = std::llabs(0LL + x2 - x1) >= std::llabs(0LL + y2 - y1);
  const long long major1 = xMajor ? x1 : y1, major2 = xMajor ? x2 : y2;
  const long long minor1 = xMajor ? y1 : x1, minor2 = xMajor ? y2 : x2;
  const long long majorSpan = std::llabs(major2 - major1), minorSpan = std::llabs(minor2 - minor1);
  const int majorStep = major2 >= major1 ? 1 : -1, minorStep = minor2 >= minor1 ? 1 : -1;
  const long long majorLimit = xMajor ? machine::kScreenWidth : machine::kScreenHeight;

  // The steps i in 0..majorSpan whose major coordinate major1 + i * majorStep is on the page.
  long long first = majorStep > 0 ? -major1 : major1 - (majorLimit - 1);
  long long last = majorStep > 0 ? majorLimit - 1 - major1 : major1;
  first = std::max(first, 0LL);
  last = std::min(last, majorSpan);
  if (first > last) return;

  // (2 i minorSpan + majorSpan) / (2 majorSpan) as quotient and remainder; spans reach 2^32
  // for int end points, so only the first step's product needs more than 64 bits.
  const long long denominator = std::max(2 * majorSpan, 1LL), increment = 2 * minorSpan;
  const __int128 start = __int128{2} * first * minorSpan + majorSpan;
  long long quotient = static_cast<long long>(start / denominator);
  long long error = static_cast<long long>(start % denominator);

  const auto& settings = layer().settings;
  machine::Video& video = detail::video();
  const machine::WriteFunction function = detail::writeFunctionOf(settings.writeMode);
  for (long long i = first; i <= last; ++i) {
    if (settings.linePattern & (0x8000 >> (i & 15))) {
      const long long major = major1 + i * majorStep, minor = minor1 + minorStep * quotient;
      video.writePixel(settings.activePage, xMajor ? major : minor, xMajor ? minor : major,
                       static_cast<std::uint8_t>(settings.colour), function);
    }
    error += increment;  // minorSpan <= majorSpan: at most one carry a step
    if (error >= denominator) {
      error -= denominator;
      ++quotient;
    }
  }
}

// Each pixel of the frame once, so that an XOR frame drawn twice leaves no trace.
void rectangle(int left, int top, int right, int bottom) {
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  line(left, top, right, top);
  if (bottom == top) return;
  line(left, bottom, right, bottom);
  if (bottom - top < 2) return;
  line(left, top + 1, left, bottom - 1);
  if (right != left) line(right, top + 1, right, bottom - 1);
}

void putpixel(int x, int y, int colour) {
  detail::video().writePixel(layer().settings.activePage, x, y, static_cast<std::uint8_t>(colour),
                             machine::WriteFunction::Replace);
}

int getpixel(int x, int y) {
  return machine::Video::onScreen(x, y) ? detail::readingPage()[y][x] : detail::kBackground;
}

}  // namespace graphics
