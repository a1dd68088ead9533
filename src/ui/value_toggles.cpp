/*
 * Runs small key loops that edit one value in place: draw it, wait for a key, then return on Enter
 * or step to the next value. Each step is written through the caller's pointer at once, so no old
 * value is kept to go back to. Colour and fill style are set before the loop and showValue relies
 * on them; SavedColour restores the colour alone.
 */
#include "ui/value_toggles.h"

#include "platform/machine/bios.h"
#include "platform/machine/keys.h"
#include "platform/text/cp866.h"
#include "ui/text_drawing.h"

namespace ui {
namespace {

// Where an editor draws in its window: the box's left, top and bottom edges and the text row.
struct EditorBox {
  int left, top, bottom, textY;
};

// The offsets 14 and 5 are pixels whatever the cell size. In a 1 x 1 window at column 100, row 50,
// cell (21, 11) gives left 120, top 61, bottom 74 and text row 65.
EditorBox editorBox(const Window& window, std::int16_t cx, std::int16_t cy) {
  const int cellWidth = window.getCellWidth();
  const int cellHeight = window.getCellHeight();
  return {(window.getCol() + cx - 1) * cellWidth, (window.getRow() + cy) * cellHeight,
          (window.getRow() + cy - 1) * cellHeight + 14, (window.getRow() + cy - 1) * cellHeight + 5};
}

void showValue(int left, int top, int right, int bottom, int textX, int textY, const char* text) {
  // The bar wipes the value shown before, so it has to come first.
  graphics::bar(left, top, right, bottom);
  graphics::outtextxy(textX, textY, text);
}

bool enterPressed() { return bios::readSingleKey().scanCode == machine::scan::Enter; }

}  // namespace

void toggleYesNo(const Window& window, std::int16_t cx, std::int16_t cy, std::int16_t fillColour,
                 std::int16_t textColour, std::int16_t pattern, std::uint8_t* value) {
  SavedColour saved;
  graphics::setcolor(textColour);
  graphics::setfillstyle(pattern, fillColour);
  // Settled before the first drawing, so pressing Enter at once also leaves 0 or 1.
  if (*value != 1) *value = 0;
  const EditorBox box = editorBox(window, cx, cy);
  const int textX = (window.getCol() + cx) * window.getCellWidth();
  for (;;) {
    showValue(box.left, box.top, textX + 8, box.bottom, textX, box.textY, *value == 1 ? "Y" : "N");
    if (enterPressed()) return;
    *value = *value == 1 ? 0 : 1;
  }
}

namespace {

struct TempoStep {
  std::int16_t value;
  const char* text;
  std::int16_t next;
};

constexpr auto kThreeSquares = text::cp866(u8"■■■");
constexpr auto kTwoSquares = text::cp866(u8"■■");
constexpr auto kOneSquare = text::cp866(u8"■");
// Each next must itself be a value in this table, because cycleTempo counts on finding a step for
// it.
constexpr TempoStep kTempoSteps[] = {{0, kThreeSquares, 100}, {100, kTwoSquares, 200}, {200, kOneSquare, 0}};

const TempoStep* tempoStep(std::int16_t tempo) {
  for (const TempoStep& step : kTempoSteps)
    if (step.value == tempo) return &step;
  return nullptr;
}

}  // namespace

const char* tempoText(std::int16_t tempo) {
  const TempoStep* step = tempoStep(tempo);
  return step ? step->text : "";
}

void cycleTempo(const Window& window, std::int16_t cx, std::int16_t cy, std::int16_t fillColour,
                std::int16_t textColour, std::int16_t pattern, std::int16_t* value) {
  SavedColour saved;
  graphics::setcolor(textColour);
  graphics::setfillstyle(pattern, fillColour);
  if (!tempoStep(*value)) *value = 100;
  const EditorBox box = editorBox(window, cx, cy);
  // The 24 pixels hold the widest text, three characters of 8.
  const int right = (window.getCol() + cx) * window.getCellWidth() + 24;
  for (;;) {
    const TempoStep* step = tempoStep(*value);
    showValue(box.left, box.top, right, box.bottom, box.left, box.textY, step->text);
    if (enterPressed()) return;
    *value = step->next;
  }
}

}  // namespace ui
