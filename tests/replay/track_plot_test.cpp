#include "replay/track_plot.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cstring>
#include <vector>

#include "platform/graphics/graphics.h"
#include "platform/machine/dos.h"
#include "toolkit_screen.h"

namespace {

constexpr std::uint8_t kPicture = 2;  // the pane pictures, plain green here
constexpr int kRed = 4, kWhite = 15;

struct TrackScreen : uitest::ToolkitScreen {
  ui::Window pane1{100, 60, 200, 100, 3, 8, 4, 15, 6, 1, 1};
  ui::Window pane2{350, 60, 200, 100, 3, 8, 4, 15, 1, 1, 1};
  ui::Window absent;

  TrackScreen() {
    for (void*& save : replay::run.trackSave) {
      save = dos::allocate(graphics::imagesize(0, 0, 2, 2));
      // Whatever an earlier incident left in the buffers.
      std::memset(save, 9, graphics::imagesize(0, 0, 2, 2));
    }
    replay::run.state.pane2Shown = true;
    paint(100, 60, 299, 159, kPicture);
    paint(350, 60, 549, 159, kPicture);
  }
  void plot(int i, int n, std::int16_t u1, std::int16_t u2) { plotOn(pane1, absent, i, n, u1, u2, 0, 0); }
  void plot2(int i, int n, std::int16_t u3, std::int16_t u4) { plotOn(absent, pane2, i, n, 0, 0, u3, u4); }
  void plotOn(const ui::Window& a, const ui::Window& b, int i, int n, std::int16_t u1, std::int16_t u2, std::int16_t u3,
              std::int16_t u4) {
    replay::IncidentRecord record;
    record.w[0] = 1;
    record.w[1] = u1, record.w[2] = u2, record.w[3] = u3, record.w[4] = u4;
    replay::drawTrack(a, b, i, n, record);
  }
  // A red point at (x, y) with the picture around it.
  void expectTrailPoint(int x, int y) const {
    EXPECT_EQ(pixel(0, x, y), kRed) << x << ", " << y;
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (dx != 0 || dy != 0) {
          EXPECT_EQ(pixel(0, x + dx, y + dy), kPicture) << x + dx << ", " << y + dy;
        }
  }
  void expectMarker(int x, int y) const { EXPECT_TRUE(allOf(x - 1, y - 1, x + 1, y + 1, kWhite)) << x << ", " << y; }
  // Nothing else on page 0 changed since `before` but the 3 x 3 areas around the points.
  void expectOnlyAround(std::vector<std::uint8_t> before, std::initializer_list<std::pair<int, int>> points) {
    const auto now = page0();
    for (const auto& [x, y] : points)
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) before[(y + dy) * 640 + x + dx] = now[(y + dy) * 640 + x + dx];
    EXPECT_EQ(differenceFrom(before), "");
  }
};

TEST(Track1, PointsLeaveATrailBehindTheMarker) {
  TrackScreen m;
  const auto before = m.page0();
  m.plot(0, 9, 10, 20);
  // The first marker of an incident puts nothing back: the buffer's old content stays unused.
  m.expectMarker(110, 80);
  m.expectOnlyAround(before, {{110, 80}});
  m.plot(1, 9, 15, 22);
  m.plot(2, 9, 16, 24);  // a marker over the one before
  m.expectTrailPoint(110, 80);
  EXPECT_EQ(m.pixel(0, 115, 82), kRed);
  m.expectMarker(116, 84);
  m.expectOnlyAround(before, {{110, 80}, {115, 82}, {116, 84}});
  m.plot(3, 9, 20, 30);
  m.expectTrailPoint(115, 82);
  m.expectTrailPoint(116, 84);
  m.expectMarker(120, 90);
}

TEST(Track1, ZeroValueDrawsNothingAndTheNextPointTakesTheMarkerOff) {
  TrackScreen m;
  m.plot(0, 9, 10, 20);
  for (auto [u1, u2] : {std::pair<std::int16_t, std::int16_t>{0, 5}, {7, 0}, {0, 0}}) {
    const auto before = m.page0();
    m.plot(1, 9, u1, u2);
    EXPECT_EQ(m.differenceFrom(before), "") << u1 << ", " << u2;
  }
  m.plot(2, 9, 30, 40);
  m.expectTrailPoint(110, 80);
  m.expectMarker(130, 100);
}

TEST(Track1, LastRecordLeavesABareRedPoint) {
  TrackScreen m;
  const auto before = m.page0();
  m.plot(0, 2, 10, 20);
  m.plot(2, 2, 15, 25);
  m.expectTrailPoint(110, 80);
  m.expectTrailPoint(115, 85);
  m.expectOnlyAround(before, {{110, 80}, {115, 85}});
  // Round again: the next first record puts back nothing over the last point.
  m.plot(0, 2, 40, 40);
  m.expectTrailPoint(115, 85);
  m.expectMarker(140, 100);
}

TEST(Track2, RedPointWhateverTheValuesMarkerWhenEitherIsSet) {
  TrackScreen m;
  const auto before = m.page0();
  m.plot2(0, 9, 10, 0);
  m.expectMarker(360, 60);
  m.plot2(1, 9, 20, 20);
  m.plot2(2, 9, 0, 0);  // the corner point: red, no marker
  EXPECT_EQ(m.pixel(0, 350, 60), kRed);
  EXPECT_EQ(m.pixel(0, 360, 60), kRed);  // the first marker is off, its point stays
  m.expectTrailPoint(370, 80);
  m.plot2(3, 9, 0, 30);
  m.expectMarker(350, 90);
  m.plot2(9, 9, 20, 40);  // the last record ends with the marker
  m.expectMarker(370, 100);
  m.plot2(4, 9, 30, 50);  // the replay goes on: the last record's marker comes off
  m.expectTrailPoint(370, 100);
  m.expectMarker(380, 110);
  m.expectOnlyAround(before, {{360, 60}, {370, 80}, {350, 60}, {350, 90}, {370, 100}, {380, 110}});
}

TEST(Track2, LastRecordMarkedAlsoBeforeThePictureIsShown) {
  TrackScreen m;
  replay::run.state.pane2Shown = false;
  const auto before = m.page0();
  m.plot2(1, 9, 5, 5);
  EXPECT_EQ(m.differenceFrom(before), "");
  m.plot2(9, 9, 10, 10);
  m.expectMarker(360, 70);
}

TEST(Tracks, PaneOfWidthZeroHasNoTrack) {
  TrackScreen m;
  const auto before = m.page0();
  replay::IncidentRecord record;
  record.w[0] = 1;
  record.w[1] = record.w[2] = record.w[3] = record.w[4] = 10;
  replay::drawTrack(m.absent, m.absent, 0, 0, record);
  replay::drawTrack(m.absent, m.absent, 3, 0, record);
  EXPECT_EQ(m.differenceFrom(before), "");
}

struct BarCase {
  int a, b;
  int lastFilled;  // x offset of the last light red pixel; -1 for none
};

void PrintTo(const BarCase& c, std::ostream* out) { *out << "a " << c.a << ", b " << c.b; }

class ProgressBar : public testing::TestWithParam<BarCase> {};

TEST_P(ProgressBar, RedBorderLightRedUpToTheRecordThenGrey) {
  const BarCase& c = GetParam();
  uitest::ToolkitScreen m;
  constexpr int x = 255, y = 29;
  replay::drawProgressBar(c.a, c.b, x, y);
  EXPECT_TRUE(m.allOf(x - 1, y, x + 374, y, 4));
  EXPECT_TRUE(m.allOf(x - 1, y + 3, x + 374, y + 3, 4));
  EXPECT_TRUE(m.allOf(x - 1, y + 1, x - 1, y + 2, 4));
  EXPECT_TRUE(m.allOf(x + 374, y + 1, x + 374, y + 2, 4));
  if (c.lastFilled >= 0) {
    EXPECT_TRUE(m.allOf(x, y + 1, x + c.lastFilled, y + 2, 12));
  }
  if (c.lastFilled < 373) {
    EXPECT_TRUE(m.allOf(x + c.lastFilled + 1, y + 1, x + 373, y + 2, 7));
  }
  EXPECT_TRUE(m.allOf(x - 1, y + 4, x + 374, y + 4, 0));
}

INSTANTIATE_TEST_SUITE_P(Values, ProgressBar,
                         testing::Values(BarCase{100, 0, -1}, BarCase{100, 50, 186}, BarCase{100, 100, 373},
                                         BarCase{23, 23, 372},  // 373 / 23 is not exact in single precision
                                         BarCase{999, 1, 0}, BarCase{0, 0, -1}));

}  // namespace
