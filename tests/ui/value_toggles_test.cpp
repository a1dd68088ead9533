/*
 * Runs the two value editors of the settings box on scripted keys, then checks both the stored
 * value and its picture. An editor takes keys until Enter, and other keys step the value on. Calls
 * within a test draw from the same script, so each must find its own Enter there. Positions count
 * from the window's corner: cx 152 gives x 192 + 152 = 344.
 */
#include "ui/value_toggles.h"

#include <gtest/gtest.h>

#include "platform/graphics/graphics.h"
#include "platform/text/cp866.h"
#include "toolkit_screen.h"

namespace {

using uitest::expectText;
using uitest::ToolkitScreen;

// The settings box, where the editors stand at cx 152 and cy 8, 22, 36 and 50.
const ui::Window kSettingsBox(192, 14, 178, 84, 3, 15, 4, 7, 1, 1, 1);

TEST(ToggleYesNo, BoxOnThePixelWindow) {
  ToolkitScreen m("Enter");
  m.paint(330, 15, 380, 40, 7);
  std::uint8_t value = 1;
  ui::toggleYesNo(kSettingsBox, 152, 8, 1, 15, 1, &value);
  // The box starts one pixel left of the letter and spans 14 rows from 14 + 8 = 22; the letter
  // stands 4 pixels below its top.
  EXPECT_TRUE(m.allOf(343, 22, 343, 35, 1));
  EXPECT_EQ(m.pixel(0, 352, 35), 1);
  EXPECT_EQ(m.pixel(0, 353, 35), 7);
  EXPECT_EQ(m.pixel(0, 343, 21), 7);
  EXPECT_EQ(m.pixel(0, 343, 36), 7);
  expectText(m, 344, 26, "Y", 15, -1);
}

TEST(ToggleYesNo, ValueTwoIsShownAsNAndBecomesZeroThenOneOnTheFirstKey) {
  ToolkitScreen m("Enter Space Enter");
  std::uint8_t value = 2;
  // This call takes just the first Enter, so the 2 becomes 0 without any changing key. Space and
  // the second Enter are left for the next call.
  ui::toggleYesNo(kSettingsBox, 152, 22, 0, 15, 1, &value);
  EXPECT_EQ(value, 0);
  expectText(m, 344, 40, "N", 15, 0);
  ui::toggleYesNo(kSettingsBox, 152, 22, 0, 15, 1, &value);
  EXPECT_EQ(value, 1);
  expectText(m, 344, 40, "Y", 15, 0);
}

TEST(ToggleYesNo, EscChangesTheValueLikeAnyKeyButEnter) {
  // Three changes take 1 to 0, 1 and 0 again.
  ToolkitScreen m("Esc Esc Esc Enter");
  std::uint8_t value = 1;
  graphics::setcolor(6);
  ui::toggleYesNo(kSettingsBox, 152, 50, 0, 15, 1, &value);
  EXPECT_EQ(value, 0);
  expectText(m, 344, 68, "N", 15, 0);
  EXPECT_EQ(graphics::getcolor(), 6);
}

struct TempoCase {
  const char* keys;
  std::int16_t start;
  std::int16_t result;
};

void PrintTo(const TempoCase& c, std::ostream* out) { *out << c.start << " with " << c.keys; }

class CycleTempo : public ::testing::TestWithParam<TempoCase> {};

TEST_P(CycleTempo, MovesThroughTheTable) {
  ToolkitScreen m(GetParam().keys);
  std::int16_t tempo = GetParam().start;
  ui::cycleTempo(kSettingsBox, 152, 36, 0, 15, 1, &tempo);
  EXPECT_EQ(tempo, GetParam().result);
}

// The round is 0, 100, 200 and back to 0, so three steps return to the start. A value outside it,
// such as 50, becomes 100 even when Enter is the first key.
INSTANTIATE_TEST_SUITE_P(Keys, CycleTempo,
                         ::testing::Values(TempoCase{"Enter", 200, 200}, TempoCase{"Space Enter", 0, 100},
                                           TempoCase{"Space Enter", 100, 200}, TempoCase{"Esc Enter", 200, 0},
                                           TempoCase{"Space Space Space Enter", 100, 100},
                                           TempoCase{"Space Space Space Enter", 0, 0}, TempoCase{"Enter", 50, 100}));

TEST(CycleTempo, ShowsSquaresInItsBox) {
  ToolkitScreen m("Enter Space Enter");
  m.paint(330, 45, 400, 70, 7);
  std::int16_t tempo = 0;
  ui::cycleTempo(kSettingsBox, 152, 36, 0, 15, 1, &tempo);
  expectText(m, 343, 54, text::cp866(u8"■■■"), 15, 0);
  EXPECT_EQ(m.pixel(0, 368, 63), 0);
  EXPECT_EQ(m.pixel(0, 369, 63), 7);
  EXPECT_EQ(m.pixel(0, 343, 49), 7);
  ui::cycleTempo(kSettingsBox, 152, 36, 0, 15, 1, &tempo);
  expectText(m, 343, 54, text::cp866(u8"■■"), 15, 0);
  // Two squares end at 343 + 15 = 358, so the old third one began at 359.
  EXPECT_TRUE(m.allOf(359, 50, 368, 63, 0));  // the third square wiped
}

}  // namespace
