/*
 * Draws boxes, bitmap characters and page copies into the machine's video memory, in coordinates
 * whose y grows upwards from the bottom row. Drawing goes pixel by pixel through plot to the
 * active page, after the adapter's write function has been set; copies move whole rows between
 * pages directly. The open flag, active page and font are one shared state. resetState has to come
 * first, since it supplies the machine the other operations draw on.
 */
#include "platform/ygraphics/ygraphics.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/machine/machine.h"

namespace ygraphics {
namespace {

constexpr std::uint8_t kWriteFunctionRegister = 3;
constexpr std::uint8_t kReplaceFunction = 0x00;
constexpr std::uint8_t kXorFunction = 0x18;  // bits 3-4: exclusive-or

struct LayerState {
  bool open = false;
  int activePage = 0;
  Font font;
};

LayerState layer;
machine::Machine* drawingMachine = nullptr;  // the one the program's reset gave

machine::Video& video() { return drawingMachine->video(); }

// The index port selects the register that the data port then writes, so the order matters. The
// setting stays in the adapter, which is why each drawing operation sets its own mode before it
// plots.
void setWriteFunction(Mode mode) {
  drawingMachine->out(machine::port::GraphicsIndex, kWriteFunctionRegister);
  drawingMachine->out(machine::port::GraphicsData, mode == Mode::Xor ? kXorFunction : kReplaceFunction);
}

// Library y upwards to video memory's row downwards.
int rowOf(int y) { return kHeight - 1 - y; }

void plot(int x, int y, int colour) {
  video().writePixel(layer.activePage, x, rowOf(y), static_cast<std::uint8_t>(colour));
}

// The part of a box on the screen, corners put in order; empty when x1 > x2 or y1 > y2.
Box onScreen(Box box) {
  if (box.x1 > box.x2) std::swap(box.x1, box.x2);
  if (box.y1 > box.y2) std::swap(box.y1, box.y2);
  return {std::max(box.x1, 0), std::max(box.y1, 0), std::min(box.x2, kWidth - 1), std::min(box.y2, kHeight - 1)};
}

}  // namespace

// Starts from page 0 and a default font, so a font set before this call is lost.
void open() {
  video().setMode(machine::VideoMode::Graphics);
  layer = LayerState{};
  layer.open = true;
}

// Does nothing unless open, so a second call cannot switch the mode again.
void close() {
  if (!layer.open) return;
  video().setModeKeepingMemory(machine::VideoMode::Text);
  layer.open = false;
}

void resetState(machine::Machine& machine) {
  layer = LayerState{};
  drawingMachine = &machine;
}

Font font() { return layer.font; }
void setFont(const Font& font) { layer.font = font; }
// Only the lowest bit counts: 2 selects page 0 and 3 selects page 1.
void setActivePage(int page) { layer.activePage = page & 1; }

// Each pixel is plotted once, which Xor needs: a second plot would undo the first.
void fillBox(int colour, Mode mode, const Box& box) {
  setWriteFunction(mode);
  const Box area = onScreen(box);
  for (int y = area.y1; y <= area.y2; ++y)
    for (int x = area.x1; x <= area.x2; ++x) plot(x, y, colour);
}

// The corners are put in order but not clipped: clipping as fillBox does would draw an edge that
// lies off the screen along the screen's border.
void drawBox(int colour, const Box& box) {
  setWriteFunction(Mode::Replace);
  const Box outline{std::min(box.x1, box.x2), std::min(box.y1, box.y2), std::max(box.x1, box.x2),
                    std::max(box.y1, box.y2)};
  for (int x = outline.x1; x <= outline.x2; ++x) {
    plot(x, outline.y1, colour);
    plot(x, outline.y2, colour);
  }
  // The corners belong to the rows already drawn, so the sides start one above and end one below
  // them.
  for (int y = outline.y1 + 1; y < outline.y2; ++y) {
    plot(outline.x1, y, colour);
    plot(outline.x2, y, colour);
  }
}

namespace {

// A glyph row is one byte, hence at most 8 columns. A box with its corners reversed gives 0, and
// nothing is drawn.
int cellWidth() { return std::clamp(layer.font.box.x2 - layer.font.box.x1 + 1, 0, 8); }
int cellHeight() { return std::max(layer.font.box.y2 - layer.font.box.y1 + 1, 0); }

void drawGlyph(int colour, int x, int y, unsigned char character) {
  const Font& font = layer.font;
  const std::uint8_t* table = character < 128 ? font.lower : font.upper;
  if (font.format != kBitmapFont || !table) return;
  const int height = cellHeight();
  // Each table holds 128 glyphs of one byte a row. Character 0x81 is entry 1 of the upper table, 8
  // bytes in when the cell is 8 high.
  const std::uint8_t* glyph = table + (character & 0x7F) * height;
  // The glyph's first row is its top, while y is the bottom of the cell: at y 100 and height 8,
  // row 0 lands on 107 and row 7 on 100. Bit 7 is the leftmost column.
  for (int row = 0; row < height; ++row)
    for (int column = 0; column < cellWidth(); ++column)
      if (glyph[row] & (0x80 >> column)) plot(x + column, y + height - 1 - row, colour);
}

}  // namespace

void drawChar(int colour, int x, int y, unsigned char character) {
  setWriteFunction(Mode::Replace);
  drawGlyph(colour, x, y, character);
}

void drawString(int colour, int x, int y, std::string_view text) {
  setWriteFunction(Mode::Replace);
  for (const char c : text) {
    drawGlyph(colour, x, y, static_cast<unsigned char>(c));
    // Advances even when no glyph was drawn, so the characters after it keep their places.
    x += cellWidth();
  }
}

void copyBox(int fromPage, const Box& box, int toPage, int x, int y) {
  const Box source = onScreen(box);
  if (source.x1 > source.x2 || source.y1 > source.y2) return;
  // Where the source's lower-left corner lands, moved by what clipping cut off it.
  const int toX = x + (source.x1 - std::min(box.x1, box.x2));
  // For a box from x1 -10 copied to x 50, the source starts at 0 and toX becomes 60, so the
  // visible part keeps its place.
  const int toY = y + (source.y1 - std::min(box.y1, box.y2));
  const Box target = onScreen({toX, toY, toX + source.x2 - source.x1, toY + source.y2 - source.y1});
  if (target.x1 > target.x2 || target.y1 > target.y2) return;
  const int width = target.x2 - target.x1 + 1;
  const machine::Page& from = std::as_const(video()).page(fromPage);
  machine::Page& to = video().page(toPage);
  for (int ty = target.y1; ty <= target.y2; ++ty) {
    // Clipping the target shifts the source by as much: with toX -5 the target starts at 0 and
    // reading starts 5 columns into the source.
    const int sy = source.y1 + (ty - toY);
    const int sx = source.x1 + (target.x1 - toX);
    std::memmove(&to[rowOf(ty)][target.x1], &from[rowOf(sy)][sx], static_cast<std::size_t>(width));
  }
}

}  // namespace ygraphics
