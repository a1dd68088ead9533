/*
 * Paints the test screen's layout once on page 1 and copies that page over page 0 to get a clean
 * screen. The test then draws on page 0, so page 1 must stay untouched after drawTestScreen.
 * installFont comes before it, as the layout's texts are drawn in the current font.
 */
#include "quiz/test_screen.h"

#include "platform/glyphs/glyph_table.h"
#include "platform/text/cp866.h"
#include "platform/ygraphics/ygraphics.h"

namespace quiz {
namespace {

using ygraphics::Box;
using ygraphics::Mode;

constexpr Box kBackPanel{1, 15, 638, 335};
constexpr Box kQuestionFrame{6, 39, 550, 331};
constexpr Box kAnswerFrame{552, 39, 633, 331};
constexpr Box kInputFrame{6, 18, 633, 37};
constexpr Box kQuestionArea{8, 40, 549, 329};
constexpr Box kAnswerColumn{554, 40, 632, 329};
constexpr Box kInputLine{8, 19, 632, 35};

constexpr auto kKeyLine = text::cp866(u8"F10 - Меню  F2 - Результат  F3 - Выход в TEV  Esc - Выход в DOS");
constexpr auto kMenuTitle = text::cp866(u8"Контроль");

// A text with its dark shadow one pixel right of and below it.
void drawShadowed(int x, int y, std::string_view text) {
  // The shadow goes first so that the white text covers it where they overlap; y grows upward, so
  // y - 1 is lower.
  ygraphics::drawString(colour::DarkGrey, x + 1, y - 1, text);
  ygraphics::drawString(colour::White, x, y, text);
}

}  // namespace

void installFont() {
  // Starts from the current font so that the fields not set here keep their values.
  ygraphics::Font font = ygraphics::font();
  font.lower = glyphs::quizFontLower;
  font.upper = glyphs::quizFontUpper;
  font.box = {0, 0, 7, 15};
  font.format = ygraphics::kBitmapFont;
  ygraphics::setFont(font);
}

void drawTestScreen() {
  ygraphics::setActivePage(1);
  ygraphics::fillBox(colour::Cyan, Mode::Replace, ygraphics::kWholeScreen);
  ygraphics::fillBox(colour::DarkGrey, Mode::Replace, kBackPanel);
  for (const Box& frame : {kQuestionFrame, kAnswerFrame, kInputFrame}) ygraphics::drawBox(colour::White, frame);
  for (const Box& area : {kQuestionArea, kAnswerColumn, kInputLine})
    ygraphics::fillBox(colour::LightGrey, Mode::Replace, area);
  drawShadowed(560, 316, text::cp866(u8"Верный").view());
  drawShadowed(560, 302, text::cp866(u8"Ответ:").view());
  drawShadowed(234, 316, text::cp866(u8"Вопросы:").view());
  drawShadowed(13, 19, text::cp866(u8"Введите ответ:").view());
  drawKeyLine(colour::Black);
  drawMenuTitle();
  // Back to page 0 before the layout is copied, or later drawing would land in the stored layout.
  ygraphics::setActivePage(0);
  clearToLayout();
}

void clearToLayout() { ygraphics::copyBox(1, ygraphics::kWholeScreen, 0, 0, 0); }

void eraseCells(int x, int y, int count) {
  // Paints full blocks in the light grey of the answer column and input line, 8 pixels apart as
  // the cells are; a count of 0 erases nothing.
  for (int i = 0; i < count; ++i) ygraphics::drawChar(colour::LightGrey, x + 8 * i, y, kFullBlock);
}

void eraseAnswerCells(int count) { eraseCells(kAnswerX, kAnswerY, count); }

void drawKeyLine(int colour) { ygraphics::drawString(colour, 8, 0, kKeyLine.view()); }

void drawMenuTitle() {
  ygraphics::drawString(colour::Black, 8, 336, kMenuTitle.view());
  // Redraws the first letter in red over the black one; one byte is one letter in CP866.
  ygraphics::drawString(colour::Red, 8, 336, kMenuTitle.view().substr(0, 1));
}

}  // namespace quiz
