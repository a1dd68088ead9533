// The status line's replay form and its single highlighted words, at exact pixels.
#include "ui/status_line.h"

#include <gtest/gtest.h>

#include "platform/text/cp866.h"
#include "toolkit_screen.h"

namespace {

using uitest::expectText;
using uitest::ToolkitScreen;

struct ReplayFormCase {
  bool backwards;
  bool stepMode;
};

void PrintTo(const ReplayFormCase& c, std::ostream* out) {
  *out << "backwards " << c.backwards << ", step mode " << c.stepMode;
}

class ReplayStatusLine : public ::testing::TestWithParam<ReplayFormCase> {};

// The word of a mode that is on turns white, while its key name stays red and its hyphen black.
TEST_P(ReplayStatusLine, ModesStandWhiteWhileOn) {
  ToolkitScreen m;
  const ReplayFormCase& c = GetParam();
  ui::drawReplayStatusLine(c.backwards, c.stepMode);
  EXPECT_TRUE(m.allOf(0, 336, 639, 337, 3));
  // Key names and labels are checked apart because their colours differ. Two characters of 8
  // pixels put the label of F1 at 32 + 16 = 48.
  expectText(m, 32, 340, "F1", 4, 3);
  expectText(m, 48, 340, text::cp866(u8"-Помощь"), 0, 3);
  expectText(m, 216, 340, text::cp866(u8"-Случай"), 0, 3);
  expectText(m, 280, 340, "F7", 4, 3);
  expectText(m, 296, 340, "-", 0, 3);
  // The word starts one cell after its hyphen, 296 + 8 = 304, and the hyphen is checked separately
  // so that a highlight spreading onto it would fail.
  expectText(m, 304, 340, text::cp866(u8"Назад"), c.backwards ? 15 : 0, 3);
  expectText(m, 360, 340, "F8", 4, 3);
  expectText(m, 376, 340, "-", 0, 3);
  expectText(m, 384, 340, text::cp866(u8"Шаг"), c.stepMode ? 15 : 0, 3);
  expectText(m, 440, 340, text::cp866(u8"-Настройка"), 0, 3);
  expectText(m, 560, 340, text::cp866(u8"-Меню"), 0, 3);
}

INSTANTIATE_TEST_SUITE_P(Modes, ReplayStatusLine,
                         ::testing::Values(ReplayFormCase{false, false}, ReplayFormCase{true, false},
                                           ReplayFormCase{false, true}));

TEST(StatusCell, HighlightsOneWordAndSetsItBack) {
  ToolkitScreen m;
  ui::drawMenuStatusLine();
  // Works on a line already drawn: the hyphen at 440 and the neighbouring word at 568 must keep
  // their black.
  ui::drawStatusCell(ui::StatusCell::Settings, true);
  expectText(m, 440, 340, "-", 0, 3);
  expectText(m, 448, 340, text::cp866(u8"Настройка"), 15, 3);
  expectText(m, 568, 340, text::cp866(u8"Меню"), 0, 3);
  // The highlight is taken off by drawing the same word again in black; the line as a whole is not
  // redrawn.
  ui::drawStatusCell(ui::StatusCell::Settings, false);
  expectText(m, 448, 340, text::cp866(u8"Настройка"), 0, 3);
  ui::drawStatusCell(ui::StatusCell::Help, true);
  expectText(m, 56, 340, text::cp866(u8"Помощь"), 15, 3);
  expectText(m, 48, 340, "-", 0, 3);
}

}  // namespace
