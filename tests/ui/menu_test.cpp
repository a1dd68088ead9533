/*
 * Works a four-item menu with scripted keys and reads the outcome from return values and from the
 * pixels of page 0. Each test makes a ToolkitScreen, with the keys if it needs some, then a
 * TestMenu, and calls draw before anything else on the menu, since draw also sets the current
 * item. Items count from 1, and 0 stands for a menu left with Esc.
 */
#include "ui/menu.h"

#include <gtest/gtest.h>

#include <string_view>

#include "platform/text/cp866.h"
#include "toolkit_screen.h"

namespace {

using uitest::expectText;
using uitest::ToolkitScreen;

// A drop-down box of four items, coloured like the program's settings box.
struct TestMenu {
  explicit TestMenu(const char* first = "Alpha", const char* second = "beta", const char* third = "Apex",
                    const char* fourth = "Gamma")
      : texts{"", first, second, third, fourth} {}

  ui::Window box{192, 14, 178, 70, 3, 15, 4, 7, 1, 1, 1};
  ui::Window items[4] = {{193, 22, 136, 14, 0, 4, 4, 1, 1, 1, 1},
                         {193, 36, 136, 14, 0, 4, 4, 1, 1, 1, 1},
                         {193, 50, 136, 14, 0, 4, 4, 1, 1, 1, 1},
                         {193, 64, 136, 14, 0, 4, 4, 1, 1, 1, 1}};
  // Entry 0 is the box itself, paired with an empty text in texts, so an item's number is also its
  // index. The pointers lead into this same object, so a copy of a TestMenu would still point at
  // the windows of the first one.
  ui::Window* windows[5] = {&box, &items[0], &items[1], &items[2], &items[3]};
  const char* texts[5];
  // Declared last because members are set up in order of declaration: both arrays are filled by
  // the time the menu receives them.
  ui::Menu menu{windows, texts, 4, 0, 0, 15, 8, 0, 15, 12, 15, 0, 4};
};

// The fill colour inside item i (1-based), right of its text.
int itemFill(const ToolkitScreen& m, int i) { return m.pixel(0, 320, 22 + 14 * (i - 1) + 2); }

TEST(Menu, DrawShowsTheCurrentItemHighlighted) {
  ToolkitScreen m;
  TestMenu t;
  t.menu.draw(true, 2);
  EXPECT_EQ(t.menu.getCurrent(), 2);
  EXPECT_EQ(m.pixel(0, 192, 14), 8);  // the box's edge frame in barFrame
  EXPECT_EQ(m.pixel(0, 195, 17), 15);
  EXPECT_EQ(itemFill(m, 1), 15);
  EXPECT_EQ(itemFill(m, 2), 0);
  // The first letter has a colour of its own, since it is the key that picks the item: 12 in the
  // highlighted item and 4 in the others.
  expectText(m, 197, 40, "b", 12, 0);
  expectText(m, 205, 40, "eta", 15, 0);
  expectText(m, 197, 26, "A", 4, 15);
  expectText(m, 205, 26, "lpha", 0, 15);
}

TEST(Menu, DrawWithoutHighlightShowsEveryItemAlike) {
  ToolkitScreen m;
  TestMenu t;
  t.menu.draw(false, 2);
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(itemFill(m, i), 15) << i;
  expectText(m, 197, 40, "b", 4, 15);
}

TEST(Menu, NextAndPrevWrapAtBothEnds) {
  ToolkitScreen m;
  TestMenu t;
  t.menu.draw(true, 4);
  EXPECT_EQ(t.menu.next(), 1);
  EXPECT_EQ(itemFill(m, 1), 0);
  // Moving on must also take the highlight off the item left behind.
  EXPECT_EQ(itemFill(m, 4), 15);
  expectText(m, 197, 68, "G", 4, 15);
  EXPECT_EQ(t.menu.prev(), 4);
  EXPECT_EQ(itemFill(m, 4), 0);
  EXPECT_EQ(itemFill(m, 1), 15);
}

struct SelectCase {
  std::int16_t current;
  std::int16_t n;
  std::int16_t result;
};

void PrintTo(const SelectCase& c, std::ostream* out) { *out << "from " << c.current << " to " << c.n; }

class MenuSelect : public ::testing::TestWithParam<SelectCase> {};

// n against current and count compares unsigned, n against 1 signed.
TEST_P(MenuSelect, Wraps) {
  ToolkitScreen m;
  TestMenu t;
  const SelectCase& c = GetParam();
  t.menu.draw(true, c.current);
  // Read as unsigned, -1 is 65535, which is above the count of four and so wraps to item 1, just
  // as 5 and 9 do. A plain 0 is not above the count but is below 1, so it wraps to item 4.
  EXPECT_EQ(t.menu.select(c.n), c.result);
  EXPECT_EQ(t.menu.getCurrent(), c.result);
}

INSTANTIATE_TEST_SUITE_P(Cases, MenuSelect,
                         ::testing::Values(SelectCase{4, 5, 1}, SelectCase{1, 0, 4}, SelectCase{3, 0, 4},
                                           SelectCase{2, -1, 1}, SelectCase{1, 9, 1}, SelectCase{2, 3, 3},
                                           SelectCase{3, 2, 2},
                                           SelectCase{0, -1, 1}));  // prev after Esc: the unsigned rule gives item 1

struct RunCase {
  const char* keys;
  std::int16_t result;
};

// Keys in the test's name are ASCII: the Cyrillic ones stand in tests of their own.
void PrintTo(const RunCase& c, std::ostream* out) { *out << c.keys; }

class MenuRun : public ::testing::TestWithParam<RunCase> {};

TEST_P(MenuRun, ReturnsTheItemChosen) {
  ToolkitScreen m(GetParam().keys);
  TestMenu t;
  t.menu.draw(true, 1);
  EXPECT_EQ(t.menu.run(), GetParam().result);
}

// The runs start at item 1. "Left Left Enter" wraps to 4 and then moves to 3; "G Down Enter" jumps
// to 4 and wraps to 1. F5 and Space change nothing, and Esc gives 0 wherever the highlight is.
INSTANTIATE_TEST_SUITE_P(Keys, MenuRun,
                         ::testing::Values(RunCase{"Enter", 1}, RunCase{"Down Down Enter", 3},
                                           RunCase{"Right Enter", 2}, RunCase{"Up Enter", 4},
                                           RunCase{"Left Left Enter", 3},
                                           RunCase{"A Enter", 3},  // both "Alpha" and "Apex" match: the later stays
                                           RunCase{"B Enter", 2},  // "beta" made upper case
                                           RunCase{"b Enter", 2}, RunCase{"a Enter", 1},  // nothing begins with "a"
                                           RunCase{"G Down Enter", 1},  // a first character only moves the highlight
                                           RunCase{"F5 Space Enter", 1}, RunCase{"Down Esc", 0}));

TEST(Menu, TypedFirstCharacterHighlightsWithoutChoosing) {
  ToolkitScreen m("G Esc");
  TestMenu t;
  t.menu.draw(true, 1);
  t.menu.run();
  // Had G chosen its item, run would have returned at once and left 4 as the current item; instead
  // it went on to read Esc, which sets 0.
  EXPECT_EQ(t.menu.getCurrent(), 0);
}

TEST(Menu, CyrillicItemsAreChosenOnlyByTheirUpperCaseLetter) {
  // Static, so the converted texts outlive the menus that point to them.
  static constexpr auto kBack = text::cp866(u8"Назад");
  static constexpr auto kStep = text::cp866(u8"Пошаговый режим");
  {
    // The small letter matches nothing and the highlight stays on item 1, whereas the capital in
    // the next block moves it to item 2. Latin items differ: "beta" is found by both b and B.
    ToolkitScreen m("п Enter");
    TestMenu t(kBack, kStep);
    t.menu.draw(true, 1);
    EXPECT_EQ(t.menu.run(), 1);
  }
  {
    ToolkitScreen m("П Enter");
    TestMenu t(kBack, kStep);
    t.menu.draw(true, 1);
    EXPECT_EQ(t.menu.run(), 2);
  }
}

TEST(Menu, EscLeavesTheBoxBlackWithItsFrame) {
  ToolkitScreen m("Down Esc");
  TestMenu t;
  t.menu.draw(true, 1);
  EXPECT_EQ(t.menu.run(), 0);
  EXPECT_EQ(t.menu.getCurrent(), 0);
  // The box starts at 192, 14 and measures 178 by 70, so its last pixel is 369, 83. The area
  // tested is the inside without the one-pixel frame, which must survive.
  EXPECT_TRUE(m.allOf(193, 15, 368, 82, 0));
  EXPECT_EQ(m.pixel(0, 192, 14), 8);
  EXPECT_EQ(m.pixel(0, 369, 83), 8);
}

TEST(Menu, EnterRedrawsTheChosenItemHighlighted) {
  ToolkitScreen m("Down Enter");
  TestMenu t;
  // Nothing is highlighted at first, so the highlight found at the end was drawn by run.
  t.menu.draw(false, 1);
  EXPECT_EQ(t.menu.run(), 2);
  EXPECT_EQ(itemFill(m, 2), 0);
  expectText(m, 197, 40, "b", 12, 0);
}

TEST(Menu, DisabledItemIgnoresEnterButNotEsc) {
  // Indexed by item number, so entry 0 is unused and only item 1 is disabled.
  const std::int16_t enabled[5] = {0, 0, 1, 1, 1};
  {
    // The first Enter falls on the disabled item and is ignored; run goes on reading until the
    // second one, on item 2.
    ToolkitScreen m("Enter Down Enter");
    TestMenu t;
    t.menu.draw(true, 1);
    EXPECT_EQ(t.menu.run(enabled), 2);
  }
  {
    ToolkitScreen m("Enter Esc");
    TestMenu t;
    t.menu.draw(true, 1);
    EXPECT_EQ(t.menu.run(enabled), 0);
  }
}

TEST(Menu, KeysWaitingWhenAKeyIsReadAreDiscarded) {
  ToolkitScreen m("wait:10 Down wait:0 Down Enter");
  TestMenu t;
  t.menu.draw(true, 1);
  // Only one Down has counted, as two would have led to item 3.
  EXPECT_EQ(t.menu.run(), 2);
}

TEST(Menu, EraseClearsTheBoxInTheColourGiven) {
  ToolkitScreen m;
  TestMenu t;
  t.menu.draw(true, 1);
  t.menu.erase(8, 1);
  // The same inside area as after Esc, but in the colour passed to erase instead of black.
  EXPECT_TRUE(m.allOf(193, 15, 368, 82, 8));
  EXPECT_EQ(m.pixel(0, 192, 14), 8);
}

}  // namespace
