/*
 * Shows a pop-up list over the test screen and returns the item picked. The calls must go create,
 * draw, run: create works out the box, draw saves the pixels beneath it to a file before painting,
 * and run moves the bar and finally restores those pixels and deletes the file. The snapshot uses
 * rows counted from the top, hence the subtractions from kLastRow.
 */
#include "quiz/pull_down_menu.h"

#include <algorithm>
#include <cstring>

#include "platform/machine/bios.h"
#include "platform/machine/dos.h"
#include "platform/machine/machine.h"
#include "platform/pcx/toolkit.h"
#include "platform/ygraphics/ygraphics.h"

namespace quiz {
namespace {

constexpr const char* kSnapshot = "menu.tmp";
constexpr int kLastRow = ygraphics::kHeight - 1;

// The exclusive-or bars leave the graphics controller combining by exclusive-or; the
// snapshot is shown back in replace mode. The program writes the controller's ports
// itself, on the machine it runs on.
void setReplaceMode() {
  machine::Machine& machine = machine::active();
  machine.out(machine::port::GraphicsIndex, 3);
  machine.out(machine::port::GraphicsData, 0);
}

}  // namespace

void PullDownMenu::create(int left_, int bottom_, const char* const* texts_, int rows, int textColor_, int menuColor_,
                          int frameType_, int step_) {
  left = left_;
  bottom = bottom_;
  texts = texts_;
  step = step_;
  // texts must hold this many entries and outlive the menu, since the pointer is stored and the
  // strings are measured just below.
  count = rows * step;
  textColor = static_cast<std::uint8_t>(textColor_);
  menuColor = static_cast<std::uint8_t>(menuColor_);
  frameType = frameType_;
  maxLen = 0;
  for (int i = 0; i < count; ++i) maxLen = std::max(maxLen, static_cast<int>(std::strlen(texts[i])));
  // Leaves one character cell on each side of the longest text; the box is cut off at the screen's
  // edge.
  right = std::min(left + 8 * (maxLen + 2), ygraphics::kWidth - 1);
  top = std::min(bottom + 14 * (count + 2), kLastRow);
}

void PullDownMenu::draw() {
  pcx::saveScreenImage(kSnapshot, left, kLastRow - top, right, kLastRow - bottom, 0);
  ygraphics::fillBox(menuColor, ygraphics::Mode::Replace, {left, bottom, right, top});
  if (frameType >= 0) ygraphics::drawBox(textColor, {left + 3, bottom + 2, right - 3, top - 2});
  // Runs from the top line down: with count 3 and bottom 265, the texts stand at y 307, 293 and
  // 279.
  for (int i = count; i > 0; i -= step) ygraphics::drawString(textColor, left + 8, bottom + 14 * i, texts[count - i]);
}

int PullDownMenu::run() {
  const auto toggleBar = [this](int item) {
    // Matches the row at which draw puts the item: item 0 of 3 above bottom 265 gets 307..321.
    const int y = bottom + 14 * (count - item);
    ygraphics::fillBox(7, ygraphics::Mode::Xor, {left + 8, y, right - 8, y + 14});
  };
  int current = 0;
  toggleBar(current);
  for (;;) {
    const std::uint8_t scanCode = bios::readSingleKey().scanCode;
    if (scanCode == machine::scan::Up || scanCode == machine::scan::Down) {
      // Filling the same bar twice by exclusive-or removes it, so the old bar goes before current
      // changes.
      toggleBar(current);
      current += scanCode == machine::scan::Up ? -step : step;
      // Wraps at both ends: with three items and step 1, Up from 0 gives 2 and Down from 2 gives
      // 0.
      if (current < 0) current = count - 1;
      if (current >= count) current = 0;
      toggleBar(current);
    } else if (scanCode == machine::scan::Esc || scanCode == machine::scan::Enter) {
      // Must precede showing the snapshot, which would otherwise be combined with the menu's
      // pixels. The last bar needs no toggling off, as the snapshot covers the whole box.
      setReplaceMode();
      pcx::showImageFile(kSnapshot, left, kLastRow - top, 0);
      dos::remove(kSnapshot);
      // Items are numbered from 1 so that 0 can stand for Esc.
      return scanCode == machine::scan::Enter ? current + 1 : 0;
    }
  }
}

}  // namespace quiz
