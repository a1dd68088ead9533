#pragma once
// A row or column of item windows over a box window, one of them the current item, drawn
// highlighted. Driven by the arrow keys, the first characters of the items, Enter and Esc.
// The menu owns none of the windows or texts it points to.

#include <cstdint>

#include "ui/window.h"

namespace ui {

class Menu {
 public:
  // items[0] is the box window under all items, items[1..count] the item windows (frame
  // kind 0); texts[1..count] their texts, texts[0] never shown.
  Menu(Window* const* items, const char* const* texts, std::uint16_t count, std::int16_t textDx, std::int16_t textDy,
       std::int16_t barFill, std::int16_t barFrame, std::int16_t selFill, std::int16_t selText, std::int16_t selHot,
       std::int16_t normFill, std::int16_t normText, std::int16_t normHot);

  // Makes item n current and draws the whole menu, item n highlighted when asked.
  void draw(bool highlight, std::int16_t n);
  // Moves the highlight to item n, wrapping past either end.
  std::int16_t select(std::int16_t n);
  std::int16_t next();
  std::int16_t prev();
  // Clears the box window with that colour and pattern.
  void erase(std::int16_t colour, std::int16_t pattern);
  // The key loop: the item chosen with Enter, or 0 for Esc (the box left black). With an
  // enabled array (indexed like the items), Enter on an item whose flag is 0 is ignored.
  // The caller draws the menu first.
  std::int16_t run(const std::int16_t* enabled = nullptr);

  std::int16_t getCurrent() const { return current_; }

 private:
  void drawItem(std::int16_t i, std::int16_t fill, std::int16_t textColour, std::int16_t hot, bool solid);

  std::uint16_t count_;
  std::int16_t current_ = 1;
  std::int16_t textDx_;
  std::int16_t textDy_;
  const char* const* texts_;
  std::int16_t barFill_;
  std::int16_t barFrame_;
  std::int16_t selFill_;
  std::int16_t selText_;
  std::int16_t selHot_;
  std::int16_t normHot_;
  std::int16_t normFill_;
  std::int16_t normText_;
  Window* const* items_;
};

}  // namespace ui
