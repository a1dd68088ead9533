#pragma once
// Small screens put over whatever is shown: the wait notice, the quit question, the
// press-any-key line in the status line and the start hint. The notice, the question and
// the hint open with a box that grows sideways from the middle of the screen.

#include "platform/graphics/graphics.h"

namespace ui {

// The status line's saved pixels, (0, 335) to (639, 349); allocated by the first
// waitAnyKey and kept for the run.
extern graphics::ImageBuffer statusSave;
// statusSave is all that ui keeps for the run: none, as a program starts.
void resetState();

// Draws "Подождите, пожалуйста..." with a "Тестирование:" line whose count the caller
// writes; leaves it on screen.
void showWaitNotice();
// Asks "Закончить работу(Д/Н)?" and waits for the key of Д (1) or of Н (0), taken by its
// position alone; puts back what the question covered, which it saves in the buffer it is
// lent, of at least quitQuestionImageSize() bytes.
int confirmQuit(graphics::ImageBuffer underneath);
unsigned quitQuestionImageSize();
// The first call only allocates statusSave; later calls show the press-any-key line in
// the status line, wait for a key and put the status line back. While statusSave cannot
// be had, each call tries again and returns at once.
void waitAnyKey();
// An incident file that cannot be replayed, being cut short or carrying texts longer than
// the program takes: said until a key, over the work area.
void showDamagedFileNotice(const char* fileName);
// The hint to choose "Случай" first: shown until a key, then wiped to the work area's grey.
void showStartHint();

}  // namespace ui
