#pragma once
// A rectangle of the screen on a grid of cells whose size in pixels it carries: 8 x 14 on
// the text grid, 1 x 1 for pixel windows. It owns nothing and draws nothing until asked.
// Its pixel rectangle runs from the top-left pixel of its first cell to the top-left pixel
// of its last cell, both included.

#include <cstdint>

namespace ui {

class Window {
 public:
  // Fields stay zero until init gives them values.
  Window() = default;
  Window(std::int16_t col, std::int16_t row, std::int16_t width, std::int16_t height, std::int16_t frameKind,
         std::int16_t fillColor, std::int16_t textColor, std::int16_t frameColor, std::int16_t fillPattern,
         std::int16_t cellWidth, std::int16_t cellHeight);

  void init(std::int16_t col, std::int16_t row, std::int16_t width, std::int16_t height, std::int16_t frameKind,
            std::int16_t fillColor, std::int16_t textColor, std::int16_t frameColor, std::int16_t fillPattern,
            std::int16_t cellWidth, std::int16_t cellHeight);
  void setColors(std::int16_t fillColor, std::int16_t frameColor, std::int16_t textColor);

  std::int16_t getCol() const { return col_; }
  std::int16_t getRow() const { return row_; }
  std::int16_t getWidth() const { return width_; }
  std::int16_t getCellWidth() const { return cellWidth_; }
  std::int16_t getCellHeight() const { return cellHeight_; }
  std::int16_t getFrameColor() const { return frameColor_; }

  // Pixel rectangle, both corners included.
  int left() const { return col_ * cellWidth_; }
  int top() const { return row_ * cellHeight_; }
  int right() const { return (col_ + width_ - 1) * cellWidth_; }
  int bottom() const { return (row_ + height_ - 1) * cellHeight_; }

  // Fills the rectangle in fillColor, solid or with fillPattern, then draws the frame
  // unless the frame kind is 0.
  void draw(bool solid) const;
  // Frame kind 3 lies on the edge; 2 is a double frame at insets 2 and 4; any other kind
  // is a single frame 2 pixels inside. Returns the window's own frame kind.
  std::int16_t drawFrame(std::int16_t kind) const;
  // Fills with the given colour and pattern and draws the frame; colour 100 fills dark
  // grey and draws no frame.
  void clear(std::int16_t colour, std::int16_t pattern) const;
  // Fills in the given colour, with the window's own fill pattern when pattern is 0.
  void fill(std::int16_t colour, std::uint8_t pattern) const;

  // Text at 1-based cell (cx, cy) in textColor; the window's fill style becomes current.
  void putText(std::int16_t cx, std::int16_t cy, const char* text) const;
  // The texts below are drawn over a bar in the given fill colour and pattern, a bar that
  // is left out when the pattern is 0.
  void putField(std::int16_t cx, std::int16_t cy, std::int16_t n, std::int16_t fillColour, std::int16_t textColour,
                std::int16_t pattern, const char* text) const;
  // (dx, dy) are pixels from the window's top-left corner.
  void putLabel(std::int16_t dx, std::int16_t dy, std::int16_t n, std::int16_t fillColour, std::int16_t textColour,
                std::int16_t pattern, const char* text) const;
  void putInsetLabel(std::int16_t dx, std::int16_t dy, std::int16_t n, std::int16_t fillColour, std::int16_t textColour,
                     std::int16_t pattern, const char* text) const;
  void putNumber(std::int16_t dx, std::int16_t dy, std::int16_t n, std::int16_t fillColour, std::int16_t textColour,
                 std::int16_t pattern, std::int16_t value) const;
  // The first character in its own colour, 4 pixels right of and below cell (dx, dy)
  // counted from 0; the rest of the text 8 pixels further right.
  void putHotText(const char* text, std::int16_t dx, std::int16_t dy, std::int16_t textColour,
                  std::int16_t firstColour) const;

 private:
  std::int16_t col_ = 0;
  std::int16_t row_ = 0;
  std::int16_t width_ = 0;
  std::int16_t height_ = 0;
  std::int16_t frameKind_ = 0;
  std::int16_t cellWidth_ = 0;
  std::int16_t cellHeight_ = 0;
  std::int16_t fillPattern_ = 0;
  std::int16_t fillColor_ = 0;
  std::int16_t frameColor_ = 0;
  std::int16_t textColor_ = 0;
};

}  // namespace ui
