#include "common/canvas.h"

#include <cstdlib>

#include "platform/glyphs/glyph_table.h"

namespace tevkit {

Canvas::Canvas(int width, int height, int background) {
  image_.width = width;
  image_.height = height;
  image_.pixels.assign(static_cast<std::size_t>(width) * height, static_cast<std::uint8_t>(background));
}

void Canvas::point(int x, int y, int colour) {
  if (x < 0 || y < 0 || x >= image_.width || y >= image_.height) return;
  image_.pixels[static_cast<std::size_t>(y) * image_.width + x] = static_cast<std::uint8_t>(colour);
}

int Canvas::at(int x, int y) const {
  if (x < 0 || y < 0 || x >= image_.width || y >= image_.height) return -1;
  return image_.at(x, y);
}

void Canvas::line(int x1, int y1, int x2, int y2, int colour) {
  const int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
  const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
  int error = dx + dy;
  while (true) {
    point(x1, y1, colour);
    if (x1 == x2 && y1 == y2) return;
    const int twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      x1 += sx;
    }
    if (twice <= dx) {
      error += dx;
      y1 += sy;
    }
  }
}

void Canvas::fill(int x1, int y1, int x2, int y2, int colour) {
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) point(x, y, colour);
}

void Canvas::frame(int x1, int y1, int x2, int y2, int colour) {
  line(x1, y1, x2, y1, colour);
  line(x1, y2, x2, y2, colour);
  line(x1, y1, x1, y2, colour);
  line(x2, y1, x2, y2, colour);
}

void Canvas::circle(int cx, int cy, int radius, int colour) {
  int x = radius, y = 0, error = 1 - radius;
  while (x >= y) {
    const int points[8][2] = {{x, y}, {y, x}, {-y, x}, {-x, y}, {-x, -y}, {-y, -x}, {y, -x}, {x, -y}};
    for (const auto& p : points) point(cx + p[0], cy + p[1], colour);
    ++y;
    if (error < 0) {
      error += 2 * y + 1;
    } else {
      --x;
      error += 2 * (y - x) + 1;
    }
  }
}

void Canvas::disc(int cx, int cy, int radius, int colour) {
  for (int y = -radius; y <= radius; ++y)
    for (int x = -radius; x <= radius; ++x)
      if (x * x + y * y <= radius * radius + radius) point(cx + x, cy + y, colour);
}

namespace {

void glyphText(Canvas& canvas, int x, int y, std::string_view cp866, int colour, int scale, int height,
               const std::uint8_t* lower, const std::uint8_t* upper) {
  for (const char ch : cp866) {
    const auto code = static_cast<unsigned char>(ch);
    const std::uint8_t* glyph = code < 128 ? lower + code * height : upper + (code - 128) * height;
    for (int row = 0; row < height; ++row)
      for (int column = 0; column < 8; ++column)
        if (glyph[row] & (0x80 >> column))
          canvas.fill(x + column * scale, y + row * scale, x + column * scale + scale - 1, y + row * scale + scale - 1,
                      colour);
    x += 8 * scale;
  }
}

}  // namespace

void Canvas::text(int x, int y, std::string_view cp866, int colour, int scale) {
  glyphText(*this, x, y, cp866, colour, scale, glyphs::kGlyphHeight, glyphs::glyphTable,
            glyphs::glyphTable + glyphs::kUpperHalfOffset);
}

void Canvas::tallText(int x, int y, std::string_view cp866, int colour, int scale) {
  glyphText(*this, x, y, cp866, colour, scale, glyphs::kQuizGlyphHeight, glyphs::quizFontLower, glyphs::quizFontUpper);
}

}  // namespace tevkit
