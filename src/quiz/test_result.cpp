/*
 * Shows the score window over the test screen and puts the screen back after a key. The covered
 * part is saved to a file before anything is drawn, and the file is removed only after it has been
 * shown again. The window reads the counters in run and changes none of them.
 */
#include "quiz/test_result.h"

#include <cstdio>

#include "platform/machine/bios.h"
#include "platform/machine/dos.h"
#include "platform/pcx/toolkit.h"
#include "platform/text/cp866.h"
#include "platform/ygraphics/ygraphics.h"
#include "quiz/quiz_state.h"
#include "quiz/test_screen.h"

namespace quiz {
namespace {

constexpr const char* kSnapshot = "rezult.tmp";

void drawLine(int y, const char* text) { ygraphics::drawString(colour::Black, 200, y, text); }

}  // namespace

// No answer taken yet: nothing right of nothing, 0.0%.
double percentRight() { return run.askedCount == 0 ? 0.0 : static_cast<double>(run.rightCount) / run.askedCount * 100; }

void showTestResult() {
  // The picture toolkit counts y from the top: the box from 140 to 210 becomes 349 - 210 = 139 to
  // 349 - 140 = 209.
  pcx::saveScreenImage(kSnapshot, 200, 139, 472, 209, 0);
  ygraphics::fillBox(colour::LightBlue, ygraphics::Mode::Replace, {200, 140, 472, 210});
  ygraphics::fillBox(colour::White, ygraphics::Mode::Replace, {203, 142, 469, 208});
  if (run.shownCount == 0) {
    // No number of the case list led to a question: say so, rather than a score of 0.0%.
    drawLine(182, text::cp866(u8"  Ни один вопрос не задан:"));
    drawLine(168, text::cp866(u8"  в базе вопросов нет ни одного"));
    drawLine(154, text::cp866(u8"  вопроса из списка."));
  } else {
    char line[80];
    std::snprintf(line, sizeof line, text::cp866(u8"  Задано вопросов:        %d"), run.askedCount);
    drawLine(182, line);
    std::snprintf(line, sizeof line, text::cp866(u8"  Верных ответов:         %d"), run.rightCount);
    drawLine(168, line);
    // 7 right of 9 prints as 77.8%; the doubled sign yields the literal one.
    std::snprintf(line, sizeof line, text::cp866(u8"  Процент верных ответов: %#.1f%%"), percentRight());
    drawLine(154, line);
  }
  bios::readSingleKey();
  pcx::showImageFile(kSnapshot, 200, 139, 0);
  dos::remove(kSnapshot);
}

}  // namespace quiz
