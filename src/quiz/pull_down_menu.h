#pragma once
// A pull-down menu in the test screen's coordinates, saved to "menu.tmp" while it is open.

#include <cstdint>

namespace quiz {

struct PullDownMenu {
  // The menu rectangle, in this order also the rectangle of its background fill.
  int left = 0, bottom = 0, right = 0, top = 0;
  int maxLen = 0;     // characters of the longest text
  int count = 0;      // rows x step
  int frameType = 0;  // line type of the inner frame; negative for none
  int step = 1;       // items per row
  const char* const* texts = nullptr;
  std::uint8_t textColor = 0;
  std::uint8_t menuColor = 0;

  void create(int left, int bottom, const char* const* texts, int rows, int textColor, int menuColor, int frameType,
              int step);
  void draw();
  // 0 when left with Esc, else the chosen item 1..count.
  int run();
};

}  // namespace quiz
