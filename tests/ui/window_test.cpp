/*
 * Checks ui::Window, which holds a rectangle, a frame kind, colours and a cell size, and draws
 * itself and its texts on page 0. With cells of 1 x 1 the window's numbers are pixels; with 8 x 14
 * they are places on the text grid, and the far edges are reckoned differently. Most tests draw
 * once and then probe both sides of an edge. Drawing also touches the shared colour and fill
 * style, which the tests treat differently: the colour must be put back, the fill style is left
 * changed.
 */
#include "ui/window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/graphics/graphics.h"
#include "toolkit_screen.h"

namespace {

using uitest::expectText;
using uitest::ToolkitScreen;

TEST(Window, PixelWindowCoversExactlyItsCells) {
  ToolkitScreen m;
  const ui::Window work(0, 13, 640, 324, 0, 5, 4, 3, 1, 1, 1);
  EXPECT_EQ(work.left(), 0);
  EXPECT_EQ(work.bottom(), 336);
  work.draw(true);
  EXPECT_TRUE(m.allOf(0, 13, 639, 336, 5));
  EXPECT_TRUE(m.allOf(0, 12, 639, 12, 0));
  EXPECT_TRUE(m.allOf(0, 337, 639, 337, 0));
}

TEST(Window, GridWindowEndsAtTheTopLeftPixelOfItsLastCell) {
  ToolkitScreen m;
  // The corner is (9 * 8, 5 * 14) = (72, 70). The last column is 9 + 62 - 1 = 70 and begins at
  // pixel 560; the last row, 16, begins at 224.
  const ui::Window help(9, 5, 62, 12, 0, 6, 14, 15, 1, 8, 14);
  help.draw(true);
  EXPECT_TRUE(m.allOf(72, 70, 560, 224, 6));
  EXPECT_EQ(m.pixel(0, 71, 70), 0);
  EXPECT_EQ(m.pixel(0, 561, 224), 0);
  EXPECT_EQ(m.pixel(0, 560, 225), 0);
  EXPECT_EQ(m.pixel(0, 72, 69), 0);
  // Places count from 1: column 5 is 72 + 4 * 8 = 104, and row 3 is 70 + 2 * 14 = 98, with the
  // glyphs 5 pixels lower.
  help.putText(5, 3, "Ab");
  expectText(m, 104, 103, "Ab", 14, 6);
}

struct FrameCase {
  std::int16_t kind;
  std::vector<int> frameInsets;  // insets drawn in the frame colour; the others stay the fill
};

void PrintTo(const FrameCase& c, std::ostream* out) { *out << "kind " << c.kind; }

class WindowFrame : public ::testing::TestWithParam<FrameCase> {};

TEST_P(WindowFrame, LinesLieAtTheKindsInsets) {
  ToolkitScreen m;
  const FrameCase& c = GetParam();
  const ui::Window w(100, 100, 60, 40, c.kind, 1, 4, 14, 1, 1, 1);
  w.draw(false);
  for (int inset = 0; inset <= 5; ++inset) {
    // Insets that are not listed must show the fill, so a line too many fails as well as a missing
    // one. Kind 2, for example, needs fill at inset 3 between its lines.
    const bool framed = std::find(c.frameInsets.begin(), c.frameInsets.end(), inset) != c.frameInsets.end();
    const int colour = framed ? 14 : 1;
    const int l = 100 + inset, t = 100 + inset, r = 159 - inset, b = 139 - inset;
    // The middle of each side of the frame at this inset.
    EXPECT_EQ(m.pixel(0, 130, t), colour) << "top, inset " << inset;
    EXPECT_EQ(m.pixel(0, l, 120), colour) << "left, inset " << inset;
    EXPECT_EQ(m.pixel(0, r, 120), colour) << "right, inset " << inset;
    EXPECT_EQ(m.pixel(0, 130, b), colour) << "bottom, inset " << inset;
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, WindowFrame,
                         ::testing::Values(FrameCase{0, {}}, FrameCase{1, {2}}, FrameCase{2, {2, 4}}, FrameCase{3, {0}},
                                           FrameCase{4, {2}}));

TEST(Window, DrawFrameOfKindZeroIsTheInsetFrameAndReturnsTheWindowsKind) {
  ToolkitScreen m;
  const ui::Window w(10, 10, 30, 30, 3, 1, 4, 12, 1, 1, 1);
  // The argument picks the frame that is drawn, the result is the window's own kind. Row 12 is
  // inset 2, while a kind 3 frame would have coloured row 10.
  EXPECT_EQ(w.drawFrame(0), 3);
  EXPECT_EQ(m.pixel(0, 20, 12), 12);
  EXPECT_EQ(m.pixel(0, 20, 10), 0);
}

TEST(Window, ClearWithColour100IsDarkGreyWithoutFrame) {
  ToolkitScreen m;
  const ui::Window w(50, 50, 40, 20, 3, 7, 4, 15, 1, 1, 1);
  w.clear(8, 1);
  EXPECT_EQ(m.pixel(0, 60, 60), 8);
  EXPECT_EQ(m.pixel(0, 50, 50), 15);
  w.clear(100, 1);
  // The inside is 8 already, so what shows the difference is the edge, which turns from the
  // frame's 15 to 8.
  EXPECT_EQ(m.pixel(0, 60, 60), 8);
  EXPECT_EQ(m.pixel(0, 50, 50), 8);
  EXPECT_TRUE(m.allOf(50, 50, 89, 69, 8));
}

TEST(Window, FillWithPatternZeroUsesTheWindowsOwnPatternAndNoFrame) {
  ToolkitScreen m;
  const ui::Window w(50, 50, 40, 20, 3, 7, 4, 15, 1, 1, 1);
  // Pattern 0 here still fills, unlike in the label methods, where it leaves the background alone.
  w.fill(6, 0);
  EXPECT_TRUE(m.allOf(50, 50, 89, 69, 6));
}

TEST(Window, PutTextLeavesTheWindowsFillStyleInForce) {
  ToolkitScreen m;
  const ui::Window w(0, 0, 100, 30, 0, 13, 4, 15, 1, 1, 1);
  graphics::setfillstyle(graphics::SOLID_FILL, 2);
  // Code that fills after this call must set its own style first, or it paints in the window's 13
  // rather than the 2 chosen before.
  w.putText(1, 1, "x");
  graphics::bar(200, 200, 205, 205);
  EXPECT_EQ(m.pixel(0, 202, 202), 13);
}

TEST(Window, LabelsWithPatternZeroDrawOnWhatLiesBeneath) {
  ToolkitScreen m;
  const ui::Window w(100, 50, 200, 50, 0, 7, 4, 15, 1, 1, 1);
  // With 5 everywhere, a label that cleared its cells would show between the glyph strokes.
  m.paint(0, 0, 639, 349, 5);
  w.putLabel(10, 3, 4, 1, 14, 0, "AB");
  w.putInsetLabel(10, 20, 4, 1, 14, 0, "AB");
  w.putNumber(10, 35, 4, 1, 14, 0, -12);
  w.putField(1, 80, 4, 1, 14, 0, "AB");
  expectText(m, 110, 53, "AB", 14, 5);
  expectText(m, 115, 70, "AB", 14, 5);
  expectText(m, 110, 85, "-12", 14, 5);
  expectText(m, 100, 134, "AB", 14, 5);
}

TEST(Window, LabelBoxesSpanTheirCells) {
  ToolkitScreen m;
  const ui::Window w(100, 50, 200, 50, 0, 7, 4, 15, 1, 1, 1);
  w.putLabel(10, 3, 4, 2, 14, 1, "AB");  // box (110, 53) to (142, 60)
  EXPECT_EQ(m.pixel(0, 142, 60), 2);
  EXPECT_EQ(m.pixel(0, 143, 60), 0);
  EXPECT_EQ(m.pixel(0, 142, 61), 0);
  w.putInsetLabel(10, 20, 4, 3, 14, 1, "AB");  // box (110, 70) to (114, 77): n cells of 1 pixel
  expectText(m, 115, 70, "AB", 14, -1);
  EXPECT_EQ(m.pixel(0, 114, 77), 3);
  // The box ends 24 pixels on, which holds the three digits although the width passed is 2.
  w.putNumber(10, 35, 2, 9, 14, 1, 345);  // box (110, 85) to (134, 92)
  expectText(m, 110, 85, "345", 14, 9);
  EXPECT_EQ(m.pixel(0, 134, 92), 9);
  EXPECT_EQ(m.pixel(0, 135, 92), 0);
}

TEST(Window, FieldOnTheTextGrid) {
  ToolkitScreen m;
  const ui::Window help(9, 5, 62, 12, 3, 8, 7, 15, 1, 8, 14);
  // Column 20 starts at 72 + 19 * 8 = 224 and row 2 at 70 + 14 = 84. The bar runs to 72 + 38 * 8 =
  // 376 and 84 + 14 = 98, both included.
  help.putField(20, 2, 18, 8, 10, 1, "TITLE");
  expectText(m, 224, 89, "TITLE", 10, 8);
  EXPECT_EQ(m.pixel(0, 224, 84), 8);
  EXPECT_EQ(m.pixel(0, 376, 98), 8);
  EXPECT_EQ(m.pixel(0, 377, 98), 0);
  EXPECT_EQ(m.pixel(0, 376, 99), 0);
}

TEST(Window, HotTextDrawsItsFirstCharacterInItsOwnColour) {
  ToolkitScreen m;
  const ui::Window item(40, 0, 54, 14, 0, 4, 4, 1, 1, 1, 1);
  // The text starts 4 pixels in from the corner both ways, and the remaining letters follow one
  // cell later, at 52.
  item.putHotText("Quit", 0, 0, 2, 12);
  expectText(m, 44, 4, "Q", 12, 0);
  expectText(m, 52, 4, "uit", 2, 0);
}

TEST(Window, TextOperationsSetTheDrawingColourBack) {
  ToolkitScreen m;
  const ui::Window w(10, 10, 100, 60, 3, 7, 4, 15, 1, 1, 1);
  // No call below is given 9, so any colour that one of them leaves behind shows at the end.
  graphics::setcolor(9);
  w.putText(1, 1, "a");
  w.putField(1, 1, 2, 1, 2, 1, "b");
  w.putLabel(1, 1, 2, 1, 2, 1, "c");
  w.putInsetLabel(1, 1, 2, 1, 2, 1, "d");
  w.putNumber(1, 1, 2, 1, 2, 1, 5);
  w.putHotText("ef", 1, 1, 2, 3);
  w.draw(false);
  w.drawFrame(2);
  EXPECT_EQ(graphics::getcolor(), 9);
}

}  // namespace
