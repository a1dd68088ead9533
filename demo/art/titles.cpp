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
void runwayInPerspective(Canvas& c, int horizon, int halfWidthAtBottom, bool night) {
  const double vx = 320, bottom = kHeight - 1;
  auto edge = [&](double y, double side) { return vx + side * halfWidthAtBottom * (y - horizon) / (bottom - horizon); };
  const Spot strip[] = {{edge(horizon + 6, -1), horizon + 6.0}, {edge(horizon + 6, 1), horizon + 6.0},
                        {edge(bottom, 1), bottom}, {edge(bottom, -1), bottom}};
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
      roundDisc(c, edge(y, side), y, r, night ? 14 : 15);
    }
  }
  // Threshold bars near the bottom.
  for (int k = -4; k <= 4; ++k) {
    if (k == 0) continue;
    const double y1 = bottom - 26, y2 = bottom - 6, x1 = vx + k * halfWidthAtBottom / 5.2, x2 = x1 + (k > 0 ? -1 : 1) * 4;
    const Spot bar[] = {{(x1 - vx) * (y1 - horizon) / (bottom - horizon) + vx - 4, y1},
                        {(x1 - vx) * (y1 - horizon) / (bottom - horizon) + vx + 4, y1},
                        {x2 + 6, y2},
                        {x2 - 6, y2}};
    polygon(c, bar, 15);
  }
}

}  // namespace

pcx::Image titlePicture() {
  Canvas c(kWidth, kHeight, 1);
  // Night: dark sky over the horizon's last light, the lit runway below.
  dither(c, 0, 150, 0, 1);
  dither(c, 220, 236, 1, 9);
  unsigned seed = 7;
  for (int i = 0; i < 90; ++i) {
    seed = seed * 1103515245u + 12345u;
    const int x = static_cast<int>((seed >> 8) % kWidth), y = static_cast<int>((seed >> 20) % 190);
    c.point(x, y, i % 3 ? 7 : 15);
  }
  c.fill(0, 236, kWidth - 1, kHeight - 1, 0);
  runwayInPerspective(c, 236, 170, true);
  c.fill(0, 326, kWidth - 1, kHeight - 1, 0);
  drawAircraft(c, Aircraft::Tu154, {330, 190, 8, -7});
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
  runwayInPerspective(c, 214, 230, false);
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
