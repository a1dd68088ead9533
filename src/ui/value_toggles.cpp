#include "ui/value_toggles.h"

#include "platform/machine/keys.h"
#include "platform/text/cp866.h"
#include "ui/key_input.h"
#include "ui/text_drawing.h"

namespace ui {
namespace {

// Where an editor draws in its window: the box's left, top and bottom edges and the text row.
struct EditorBox {
  int left, top, bottom, textY;
};

EditorBox editorBox(const Window& window, std::int16_t cx, std::int16_t cy) {
  const int cellWidth = window.getCellWidth();
  const int cellHeight = window.getCellHeight();
  return {(window.getCol() + cx - 1) * cellWidth, (window.getRow() + cy) * cellHeight,
          (window.getRow() + cy - 1) * cellHeight + 14, (window.getRow() + cy - 1) * cellHeight + 5};
}

void showValue(int left, int top, int right, int bottom, int textX, int textY, const char* text) {
  graphics::bar(left, top, right, bottom);
  graphics::outtextxy(textX, textY, text);
}

bool enterPressed() { return readSingleKey().scanCode == machine::scan::Enter; }

}  // namespace

void toggleYesNo(const Window& window, std::int16_t cx, std::int16_t cy, std::int16_t fillColour,
                 std::int16_t textColour, std::int16_t pattern, std::uint8_t* value) {
  SavedColour saved;
  graphics::setcolor(textColour);
  graphics::setfillstyle(pattern, fillColour);
  if (*value != 1) *value = 0;
  const EditorBox box = editorBox(window, cx, cy);
  const int textX = (window.getCol() + cx) * window.getCellWidth();
  for (;;) {
    showValue(box.left, box.top, textX + 8, box.bottom, textX, box.textY, *value == 1 ? "Y" : "N");
    if (enterPressed()) return;
    *value = *value == 1 ? 0 : 1;
  }
}

void cycleTempo(const Window& window, std::int16_t cx, std::int16_t cy, std::int16_t fillColour,
                std::int16_t textColour, std::int16_t pattern, std::int16_t* value) {
  struct Step {
    std::int16_t value;
    const char* text;
    std::int16_t next;
  };
  static constexpr auto kThree = text::cp866(u8"■■■");
  static constexpr auto kTwo = text::cp866(u8"■■");
  static constexpr auto kOne = text::cp866(u8"■");
  static constexpr Step kSteps[] = {{0, kThree, 100}, {100, kTwo, 200}, {200, kOne, 0}};
  const auto stepOf = [](std::int16_t tempo) -> const Step* {
    for (const Step& step : kSteps)
      if (step.value == tempo) return &step;
    return nullptr;
  };

  SavedColour saved;
  graphics::setcolor(textColour);
  graphics::setfillstyle(pattern, fillColour);
  if (!stepOf(*value)) *value = 100;
  const EditorBox box = editorBox(window, cx, cy);
  const int right = (window.getCol() + cx) * window.getCellWidth() + 24;
  for (;;) {
    const Step* step = stepOf(*value);
    showValue(box.left, box.top, right, box.bottom, box.left, box.textY, step->text);
    if (enterPressed()) return;
    *value = step->next;
  }
}

}  // namespace ui
