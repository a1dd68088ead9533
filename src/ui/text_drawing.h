#pragma once
// Small drawing helpers of the screen toolkit: every operation that draws text or lines
// sets the drawing colour back to what it found.

#include "platform/graphics/graphics.h"

namespace ui {

// Keeps the drawing colour in force before a drawing and sets it back after it.
class SavedColour {
 public:
  SavedColour() : colour_(graphics::getcolor()) {}
  ~SavedColour() { graphics::setcolor(colour_); }
  SavedColour(const SavedColour&) = delete;
  SavedColour& operator=(const SavedColour&) = delete;

 private:
  int colour_;
};

// One character, drawn through a two-byte text in the current colour.
inline void drawCharacter(int x, int y, char character) {
  const char text[2] = {character, 0};
  graphics::outtextxy(x, y, text);
}

}  // namespace ui
