// Filled bars, rectangles, lines and single pixels on the active page.

#include <algorithm>
#include <cstdlib>
#include <cstring>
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
  if (x1 > x2) return;
  machine::Page& page = detail::drawingPage();
  const auto width = static_cast<std::size_t>(x2 - x1 + 1);
  for (int y = y1; y <= y2; ++y) {
    // A row of the pattern is one byte: all set or all clear fills at once, any other repeats
    // its eight pixels.
    const std::uint8_t row = pattern[y & 7];
    if (row == 0xFF || row == 0x00) {
      std::memset(page[y] + x1, row ? fill : detail::kBackground, width);
      continue;
    }
    std::uint8_t cycle[16];  // twice, so that eight pixels from any column lie in one run
    for (int bit = 0; bit < 16; ++bit) cycle[bit] = row & (0x80 >> (bit & 7)) ? fill : detail::kBackground;
    const std::uint8_t* phase = cycle + (x1 & 7);
    std::uint8_t* out = page[y] + x1;
    std::size_t left = width;
    for (; left >= 8; left -= 8, out += 8) std::memcpy(out, phase, 8);
    std::memcpy(out, phase, left);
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
  long long quotient = 0, error = majorSpan;
  if (first > 0) {
    const __int128 start = __int128{2} * first * minorSpan + majorSpan;
    quotient = static_cast<long long>(start / denominator);
    error = static_cast<long long>(start % denominator);
  }

  // Settings in locals: the page's bytes could be anything to the compiler.
  const std::uint16_t pattern = layer().settings.linePattern;
  const auto colour = static_cast<std::uint8_t>(layer().settings.colour);
  machine::Page& page = detail::drawingPage();
  // A solid line with both ends on the page has every point on it.
  const bool plain = pattern == 0xFFFF && machine::Video::onScreen(x1, y1) && machine::Video::onScreen(x2, y2);
  auto run = [&](machine::WriteFunction function) {
    for (long long i = first; i <= last; ++i) {
      const long long major = major1 + i * majorStep, minor = minor1 + minorStep * quotient;
      const long long x = xMajor ? major : minor, y = xMajor ? minor : major;
      if (plain)
        machine::Video::combine(page[y][x], colour, function);
      else if (pattern & (0x8000 >> (i & 15)) && machine::Video::onScreen(x, y))
        machine::Video::combine(page[y][x], colour, function);
      error += increment;  // minorSpan <= majorSpan: at most one carry a step
      if (error >= denominator) {
        error -= denominator;
        ++quotient;
      }
    }
  };
  if (detail::writeFunctionOf(layer().settings.writeMode) == machine::WriteFunction::Xor)
    run(machine::WriteFunction::Xor);
  else
    run(machine::WriteFunction::Replace);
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
