/*
 * Draws a menu and moves its highlight by repainting only the two items involved. The caller draws
 * first, which sets the current item; run then turns keys into calls of select, next and prev
 * until Enter or Esc. The current item is the state they share: select reads it to clear the old
 * highlight before moving on.
 */
#include "ui/menu.h"

#include "platform/graphics/graphics.h"
#include "platform/machine/bios.h"
#include "platform/machine/keys.h"

namespace ui {
namespace {

// The first character of an item's text made upper case: only a to z have one here.
char upperCase(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

// Only the array pointers are kept, so the arrays, windows and texts must outlive the menu.
Menu::Menu(Window* const* items, const char* const* texts, std::uint16_t count, std::int16_t textDx,
           std::int16_t textDy, std::int16_t barFill, std::int16_t barFrame, std::int16_t selFill, std::int16_t selText,
           std::int16_t selHot, std::int16_t normFill, std::int16_t normText, std::int16_t normHot)
    : count_(count),
      textDx_(textDx),
      textDy_(textDy),
      texts_(texts),
      barFill_(barFill),
      barFrame_(barFrame),
      selFill_(selFill),
      selText_(selText),
      selHot_(selHot),
      normHot_(normHot),
      normFill_(normFill),
      normText_(normText),
      items_(items) {}

// Sets the window's colours before drawing it, keeping the frame colour it already has.
void Menu::drawItem(std::int16_t i, std::int16_t fill, std::int16_t textColour, std::int16_t hot, bool solid) {
  Window& item = *items_[i];
  item.setColors(fill, item.getFrameColor(), textColour);
  item.draw(solid);
  item.putHotText(texts_[i], textDx_, textDy_, textColour, hot);
}

void Menu::draw(bool highlight, std::int16_t n) {
  current_ = n;
  Window& box = *items_[0];
  box.setColors(barFill_, barFrame_, barFill_);
  box.draw(false);
  for (std::int16_t i = 1; i <= static_cast<std::int16_t>(count_); ++i) {
    if (i == current_ && highlight)
      drawItem(i, selFill_, selText_, selHot_, true);
    else
      drawItem(i, normFill_, normText_, normHot_, false);
  }
}

// Expects a current item from 1 to the count, whose highlight it removes before n is put in range.
std::int16_t Menu::select(std::int16_t n) {
  items_[current_]->fill(normFill_, graphics::EMPTY_FILL);
  items_[current_]->putHotText(texts_[current_], textDx_, textDy_, normText_, normHot_);
  // Compared unsigned, the direction of the move decides the wrap. With 5 items, next from 5 asks
  // for 6, which is above both 5 and the count, and gives 1; prev from 1 asks for 0, which is
  // below 1, and gives 5.
  const auto unsignedN = static_cast<std::uint16_t>(n);
  const auto unsignedCurrent = static_cast<std::uint16_t>(current_);
  if (unsignedN > unsignedCurrent && unsignedN > count_) n = 1;
  if (unsignedN < unsignedCurrent && n < 1) n = static_cast<std::int16_t>(count_);
  items_[n]->fill(selFill_, graphics::SOLID_FILL);
  items_[n]->putHotText(texts_[n], textDx_, textDy_, selText_, selHot_);
  current_ = n;
  return n;
}

std::int16_t Menu::next() { return select(static_cast<std::int16_t>(current_ + 1)); }

std::int16_t Menu::prev() { return select(static_cast<std::int16_t>(current_ - 1)); }

void Menu::erase(std::int16_t colour, std::int16_t pattern) { items_[0]->clear(colour, pattern); }

std::int16_t Menu::run(const std::int16_t* enabled) {
  namespace scan = machine::scan;
  std::uint8_t scanCode;
  do {
    const machine::KeyEntry key = bios::readSingleKey();
    scanCode = key.scanCode;
    if (scanCode == scan::Esc) {
      erase(0, graphics::SOLID_FILL);
      // After Esc no item is current and getCurrent gives 0, so draw must set one before the menu
      // is used again.
      current_ = 0;
    } else if (scanCode == scan::Up || scanCode == scan::Left) {
      prev();
    } else if (scanCode == scan::Right || scanCode == scan::Down) {
      next();
    }
    // Clearing the code keeps the loop going, so Enter on a disabled item leaves the menu open.
    if (enabled && scanCode == scan::Enter && enabled[current_] == 0) scanCode = 0;
    // Keys without a character (cursor and function keys) choose no item.
    if (key.character != 0) {
      // A lower-case first letter also matches its capital, but a capital does not match the
      // lower-case key. When several items share a character, each is selected in turn and the
      // last stays current.
      for (std::int16_t i = 1; i <= static_cast<std::int16_t>(count_); ++i) {
        const char first = texts_[i][0];
        const auto typed = static_cast<char>(key.character);
        if (first == typed || upperCase(first) == typed) select(i);
      }
    }
  } while (scanCode != scan::Enter && scanCode != scan::Esc);
  if (scanCode == scan::Esc) return 0;
  // Paints the chosen item highlighted even if the menu was drawn without a highlight and Enter
  // came first.
  items_[current_]->fill(selFill_, graphics::SOLID_FILL);
  items_[current_]->putHotText(texts_[current_], textDx_, textDy_, selText_, selHot_);
  return current_;
}

}  // namespace ui
