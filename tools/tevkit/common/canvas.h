#pragma once
// Drawing into a 16-colour picture: the charts of tevkit and the demo artwork.

#include <cstdint>
#include <string_view>

#include "platform/pcx/codec.h"

namespace tevkit {

class Canvas {
 public:
  Canvas(int width, int height, int background);
  pcx::Image& image() { return image_; }
  const pcx::Image& image() const { return image_; }
  int width() const { return image_.width; }
  int height() const { return image_.height; }

  void point(int x, int y, int colour);  // clipped to the picture
  int at(int x, int y) const;            // -1 outside
  void line(int x1, int y1, int x2, int y2, int colour);
  void fill(int x1, int y1, int x2, int y2, int colour);  // inclusive corners
  void frame(int x1, int y1, int x2, int y2, int colour);
  void circle(int cx, int cy, int radius, int colour);
  void disc(int cx, int cy, int radius, int colour);
  // Code page 866 text in the 8 x 8 font, top-left at (x, y), `scale` pixels a font pixel.
  void text(int x, int y, std::string_view cp866, int colour, int scale = 1);
  // The same in the 8 x 16 font.
  void tallText(int x, int y, std::string_view cp866, int colour, int scale = 1);

 private:
  pcx::Image image_;
};

}  // namespace tevkit
