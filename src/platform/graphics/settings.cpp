// Pages, colours, fill and line styles, write mode.

#include "platform/graphics/fill_patterns.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/layer_state.h"
#include "platform/machine/video.h"

namespace graphics {

using detail::layer;

namespace {

bool validPage(int page) { return page >= 0 && page < machine::kPageCount; }

}  // namespace

void setactivepage(int page) {
  // A page out of range leaves the active page as it was and sets the result to grError; a valid
  // one does not clear an earlier error.
  if (validPage(page))
    layer().settings.activePage = page;
  else
    layer().result = grError;
}

int getactivepage() { return layer().settings.activePage; }

void setvisualpage(int page) {
  if (!validPage(page)) layer().result = grError;
}

// The low four bits are kept, so 17 becomes 1 and no colour is refused.
void setcolor(int colour) { layer().settings.colour = colour & detail::kMaxColour; }
int getcolor() { return layer().settings.colour; }

void setfillstyle(int pattern, int colour) {
  // Checked before either field is set, so a refused pattern leaves the old pattern and colour
  // together.
  if (pattern < 0 || pattern >= detail::kFillPatternCount) {
    layer().result = grError;
    return;
  }
  layer().settings.fillPattern = pattern;
  layer().settings.fillColour = colour & detail::kMaxColour;
}

void setlinestyle(int style, unsigned pattern, int thickness) {
  if ((style != SOLID_LINE && style != USERBIT_LINE) || thickness != NORM_WIDTH) {
    layer().result = grError;
    return;
  }
  // A solid line ignores the caller's pattern; a user pattern keeps its low 16 bits, 0x1F0F0
  // becoming 0xF0F0.
  layer().settings.linePattern = style == SOLID_LINE ? 0xFFFF : static_cast<std::uint16_t>(pattern);
}

void setwritemode(int mode) {
  if (mode == COPY_PUT || mode == XOR_PUT)
    layer().settings.writeMode = mode;
  else
    layer().result = grError;
}

}  // namespace graphics
