#include "titles.h"

#include <cmath>

#include "aircraft.h"
#include "common/canvas.h"
#include "platform/text/cp866.h"
#include "shapes.h"

namespace demo {
namespace {

using tevkit::Canvas;

constexpr int kWidth = 640, kHeight = 350;

void centred(Canvas& c, int y, std::string_view text, int colour, int scale) {
  c.tallText((c.width() - 8 * scale * static_cast<int>(text.size())) / 2, y, text, colour, scale);
}

// Two colours mixed in a dither whose share of `lower` grows from 0 at row `from` to 1 at `to`.
void dither(Canvas& c, int from, int to, int upper, int lower) {
  constexpr int kOrder[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  for (int y = from; y < to; ++y)
    for (int x = 0; x < c.width(); ++x)
      c.point(x, y, (y - from) * 16 / (to - from) > kOrder[y % 4][x % 4] ? lower : upper);
}

// A runway running from the bottom edge to the vanishing point on the horizon.
void runwayInPerspective(Canvas& c, int horizon, int halfWidthAtBottom) {
  const double vx = 320, bottom = kHeight - 1;
  auto edge = [&](double y, double side) { return vx + side * halfWidthAtBottom * (y - horizon) / (bottom - horizon); };
  const Spot strip[] = {{edge(horizon + 6, -1), horizon + 6.0},
                        {edge(horizon + 6, 1), horizon + 6.0},
                        {edge(bottom, 1), bottom},
                        {edge(bottom, -1), bottom}};
  polygon(c, strip, 8);
  // Centre line dashes and edge lights, closer together towards the horizon.
  for (double d = 1; d < 40; d *= 1.18) {
    const double y = horizon + 6 + (bottom - horizon - 6) / d;
    const double next = horizon + 6 + (bottom - horizon - 6) / (d * 1.09);
    const double w = std::max(0.5, 3.0 * (y - horizon) / (bottom - horizon));
    const Spot dash[] = {{vx - w, next}, {vx + w, next}, {vx + w, y}, {vx - w, y}};
    polygon(c, dash, 15);
    for (const double side : {-1.06, 1.06}) {
      const double r = std::max(0.6, 2.2 * (y - horizon) / (bottom - horizon));
      roundDisc(c, edge(y, side), y, r, 15);
    }
  }
  // Threshold bars across the near end, in the same perspective.
  auto across = [&](double y, double share) {
    return vx + share * halfWidthAtBottom * (y - horizon) / (bottom - horizon);
  };
  const double near = bottom - 50, far = bottom - 80;
  for (int k = -4; k <= 4; ++k) {
    if (k == 0) continue;
    const double share = k / 5.0, half = 0.06;
    const Spot bar[] = {{across(far, share - half), far},
                        {across(far, share + half), far},
                        {across(near, share + half), near},
                        {across(near, share - half), near}};
    polygon(c, bar, 15);
  }
}

}  // namespace

pcx::Image titlePicture() {
  Canvas c(kWidth, kHeight, 0);
  // Night, seen from above: the aircraft on short final over the approach lights, the runway's
  // threshold below it.
  dither(c, 0, kHeight, 0, 1);
  const int threshold = 268;
  const Spot strip[] = {
      {296.0, threshold + 0.0}, {344.0, threshold + 0.0}, {344.0, kHeight - 1.0}, {296.0, kHeight - 1.0}};
  polygon(c, strip, 8);
  for (int x = 298; x <= 342; x += 4) c.fill(x, threshold + 2, x + 1, threshold + 14, 15);
  for (int y = threshold + 22; y < kHeight; y += 14) c.fill(319, y, 320, y + 6, 15);
  for (int y = threshold; y < kHeight; y += 8) {
    roundDisc(c, 292, y, 1.3, 14);
    roundDisc(c, 348, y, 1.3, 14);
  }
  for (int x = 290; x <= 350; x += 5) roundDisc(c, x, threshold - 2, 1.3, 10);
  // The approach lights: a centre line with crossbars every 300 m.
  for (int y = threshold - 8; y > 100; y -= 6) roundDisc(c, 320, y, 1.2, 15);
  for (int k = 1; k <= 5; ++k)
    for (int d = -3 - k; d <= 3 + k; ++d) roundDisc(c, 320 + 4 * d, threshold - 8 - 30 * k, 1.1, 15);
  drawTu154FromAbove(c, 320, 168, 5.4);
  c.fill(0, 326, kWidth - 1, kHeight - 1, 0);
  centred(c, 14, text::cp866(u8"РАЗБОР ЛЕТНЫХ ПРОИСШЕСТВИЙ").view(), 14, 2);
  centred(c, 52, text::cp866(u8"учебный тренажер для инструкторов и экипажей").view(), 15, 1);
  centred(c, 330, text::cp866(u8"демонстрационный набор данных").view(), 7, 1);
  return c.image();
}

pcx::Image revealedTitlePicture() {
  Canvas c(kWidth, kHeight, 11);
  // Morning: the aircraft on short final over the runway, which the reveal shows first.
  dither(c, 0, 200, 9, 11);
  c.fill(0, 214, kWidth - 1, kHeight - 1, 2);
  dither(c, 214, 232, 10, 2);
  for (int x = 0; x < kWidth; ++x) {  // a line of woods on the horizon
    const int h = static_cast<int>(3 + 2 * std::sin(x / 7.0) + 2 * std::sin(x / 19.0));
    c.fill(x, 214 - h, x, 214, 2);
  }
  runwayInPerspective(c, 214, 230);
  drawAircraft(c, Aircraft::Tu154, {320, 170, 9, -2});
  c.fill(0, 0, kWidth - 1, 44, 1);
  c.line(0, 45, kWidth - 1, 45, 14);
  centred(c, 6, text::cp866(u8"Т Е В").view(), 14, 2);
  c.fill(0, 318, kWidth - 1, kHeight - 1, 1);
  c.line(0, 317, kWidth - 1, 317, 14);
  centred(c, 326, text::cp866(u8"Безопасность полетов начинается с разбора ошибок").view(), 15, 1);
  return c.image();
}

}  // namespace demo
