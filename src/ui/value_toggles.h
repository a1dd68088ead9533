#pragma once
// In-place editors of one setting inside a window: each shows the value in a small box,
// changes it on every key but Enter (Esc included) and returns on Enter with the new value
// left in the caller's variable. (cx, cy) are 1-based cells of the window.

#include <cstdint>

#include "ui/window.h"

namespace ui {

// "Y" for 1; any other value is shown as "N" and becomes 0 at once.
void toggleYesNo(const Window& window, std::int16_t cx, std::int16_t cy, std::int16_t fillColour,
                 std::int16_t textColour, std::int16_t pattern, std::uint8_t* value);

// The squares a tempo is shown with: three for 0, two for 100, one for 200; "" for any other.
const char* tempoText(std::int16_t tempo);

// Tempo 0, 100 or 200, shown as three, two or one small squares; a key moves 0 to 100 to
// 200 and back to 0. Any other value is taken as 100, the tempo an incident starts with.
void cycleTempo(const Window& window, std::int16_t cx, std::int16_t cy, std::int16_t fillColour,
                std::int16_t textColour, std::int16_t pattern, std::int16_t* value);

}  // namespace ui
