#pragma once
// The status line: the bottom text row of the screen (row 24 of the 8 x 14 grid), red key
// names and black descriptions on cyan. The menu form is drawn once at start-up, the
// replay form each time the replay starts or resumes; single words are highlighted white.

namespace ui {

void drawMenuStatusLine();
// "Назад" and "Шаг" stand white while their modes are on.
void drawReplayStatusLine(bool backwards, bool stepMode);

enum class StatusCell { Help, Data, Incident, Backwards, Step, Settings, Menu };
void drawStatusCell(StatusCell cell, bool highlighted);

}  // namespace ui
