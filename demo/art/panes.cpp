/*
 * Draws the two panes of an incident on a fresh canvas, each layer painting over the ones before,
 * so the order of calls decides what is seen. mapPane goes from fields and water through woods,
 * town and road to the airfields and pads, with the scale and north arrow last. profilePane turns
 * metres into rows and flight distance into columns, then lays scale lines, ground, runways and
 * glide path. Besides the canvas, the map helpers share one state, the Dice that the patchwork
 * uses first and the woods after it.
 */
#include "panes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "common/canvas.h"
#include "platform/text/cp866.h"

namespace demo {
namespace {

using tevkit::Canvas;

constexpr int kGround = 2, kMeadow = 10, kPlough = 6, kWater = 9, kBank = 1, kRoad = 7, kConcrete = 8, kPaint = 15;
constexpr int kSky = 3, kSkyLines = 11, kEarth = 6, kTurf = 2, kGlidePath = 14, kLabel = 0;

int pixel(double v) { return static_cast<int>(std::lround(v)); }

// A smooth course through the points (Catmull-Rom), as short segments.
std::vector<Spot> smooth(const std::vector<Spot>& points) {
  std::vector<Spot> out;
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    // Each segment runs from p1 to p2, with p0 and p3 shaping its bends. At the ends of the course
    // the missing neighbour is replaced by the end point itself.
    const Spot p0 = points[i ? i - 1 : i], p1 = points[i], p2 = points[i + 1],
               p3 = points[i + 2 < points.size() ? i + 2 : i + 1];
    for (int k = 0; k < 16; ++k) {
      const double t = k / 16.0, t2 = t * t, t3 = t2 * t;
      auto at = [&](double a, double b, double c, double d) {
        return 0.5 * (2 * b + (c - a) * t + (2 * a - 5 * b + 4 * c - d) * t2 + (3 * b - a - 3 * c + d) * t3);
      };
      out.push_back({at(p0.x, p1.x, p2.x, p3.x), at(p0.y, p1.y, p2.y, p3.y)});
    }
  }
  // k stops at 15/16 of a segment, so the last point has to be added here. Five points give 4 x 16
  // + 1 = 65 spots, and an empty list stays empty.
  if (!points.empty()) out.push_back(points.back());
  return out;
}

void course(Canvas& c, const std::vector<Spot>& points, double width, int colour) {
  const auto line = smooth(points);
  for (std::size_t i = 0; i + 1 < line.size(); ++i) thickLine(c, line[i], line[i + 1], width, colour);
}

// A small generator, so that every map gets the same patchwork at every build.
struct Dice {
  unsigned state;
  int below(int n) {
    // The unsigned product wraps round, which the generator depends on. The result comes from the
    // higher bits, as the low bits of such a generator repeat quickly; it lies in 0 to n - 1, and
    // n must be positive.
    state = state * 1103515245u + 12345u;
    return static_cast<int>((state >> 16) % static_cast<unsigned>(n));
  }
};

void patchwork(Canvas& c, Dice& dice) {
  for (int i = 0; i < 16; ++i) {
    // One draw to a variable keeps the order of draws fixed. As arguments of a single call they
    // could be evaluated in another order by another compiler, and the map would change.
    const double x = dice.below(c.width()), y = dice.below(c.height());
    const double w = 14 + dice.below(30), h = 8 + dice.below(16), skew = dice.below(9) - 4;
    const Spot corners[] = {{x, y}, {x + w, y + skew}, {x + w - skew, y + h}, {x - skew, y + h - skew}};
    polygon(c, corners, i % 3 == 0 ? kPlough : kMeadow);
  }
}

// A stand of forest: the green of the map under a dark dot screen, in rounded clumps.
void woods(Canvas& c, Spot centre, Dice& dice) {
  for (int i = 0; i < 7; ++i) {
    // A clump's centre strays up to 14 columns and 6 rows from the stand's, with a radius of 5 to
    // 8. Rows are stretched by the pixel aspect below, so that clumps look round on the screen.
    // The dots follow the pane's own pixels, every fourth column and shifted by two on the next
    // row, so overlapping clumps share one screen.
    const double x = centre.x + dice.below(29) - 14, y = centre.y + dice.below(13) - 6, r = 5 + dice.below(4);
    for (int py = pixel(y - r); py <= pixel(y + r); ++py)
      for (int px = pixel(x - r); px <= pixel(x + r); ++px)
        if (std::hypot(px - x, (py - y) * kPixelAspect) <= r) c.point(px, py, (px + 2 * py) % 4 == 0 ? 0 : kGround);
  }
}

void town(Canvas& c, Spot centre) {
  for (int row = -2; row <= 2; ++row)
    for (int column = -3; column <= 3; ++column) {
      // Drops the four corner blocks of the 7 by 5 grid, which leaves 31 and a rounded outline.
      if (std::abs(row) + std::abs(column) > 4) continue;
      const int x = pixel(centre.x) + column * 7, y = pixel(centre.y) + row * 5;
      c.fill(x, y, x + 4, y + 2, kRoad);
      c.line(x + 1, y + 3, x + 5, y + 3, kConcrete);
    }
}

void sea(Canvas& c) {
  for (int x = 0; x < c.width(); ++x) {
    // The two waves add up to at most 6 rows either way: in a pane 195 high the coast stays
    // between rows 167 and 179.
    const int coast = c.height() - 22 + pixel(4 * std::sin(x / 23.0) + 2 * std::sin(x / 7.0));
    c.fill(x, coast, x, c.height() - 1, kBank);
    c.point(x, coast, kWater);
    if (x % 9 == 0) c.line(x, coast + 6 + x % 4, x + 3, coast + 6 + x % 4, kWater);
  }
}

// Runway, its numbers, a parallel taxiway with an apron, and approach lights before the threshold.
void airfield(Canvas& c, const Runway& runway, int metresPerPixel) {
  // Rows are scaled to display units so that lengths and right angles hold on pixels that are not
  // square; at() scales them back. The threshold and the end must differ, or the division by
  // length fails.
  const double dx = runway.end.x - runway.threshold.x, dy = (runway.end.y - runway.threshold.y) * kPixelAspect;
  const double length = std::hypot(dx, dy), ux = dx / length, uy = dy / length;
  // Along the runway by `a` and across it (to the right of the landing direction) by `b`, display units.
  auto at = [&](double a, double b) {
    // For a runway from (78, 150) to (126, 150) the length is 48, a counts columns to the right
    // and a positive b goes down the map, which is where the taxiway lies.
    return Spot{runway.threshold.x + ux * a - uy * b, runway.threshold.y + (uy * a + ux * b) / kPixelAspect};
  };
  const double half = 4.5, taxi = 13;
  const Spot grass[] = {at(-6, -14), at(length + 6, -14), at(length + 6, 16), at(-6, 16)};
  polygon(c, grass, kMeadow);
  const Spot apron[] = {at(length * 0.35, taxi + 2), at(length * 0.65, taxi + 2), at(length * 0.65, taxi + 9),
                        at(length * 0.35, taxi + 9)};
  polygon(c, apron, kRoad);
  thickLine(c, at(0, taxi), at(length, taxi), 1.5, kConcrete);
  for (const double a : {0.0, length}) thickLine(c, at(a, 0), at(a, taxi), 1.5, kConcrete);
  // The strip comes after the taxiway's end links, which start on the centre line, and covers
  // their inner part.
  const Spot strip[] = {at(0, -half), at(length, -half), at(length, half), at(0, half)};
  polygon(c, strip, kConcrete);
  for (double a = 3; a < length - 2; a += 5)
    c.line(pixel(at(a, 0).x), pixel(at(a, 0).y), pixel(at(a + 2, 0).x), pixel(at(a + 2, 0).y), kPaint);
  for (const double b : {-1.5, 1.5}) {
    plot(c, at(0.5, b), kPaint);
    plot(c, at(length - 0.5, b), kPaint);
  }
  // The lights reach 900 m out, one every 2 units: five at 100 m a pixel, eight at 60 m. The
  // threshold's number stands 12 units beyond that distance.
  for (double a = -2; a > -900.0 / metresPerPixel - 2; a -= 2) plot(c, at(a, 0), 14);
  const std::string* numbers = runway.numbers;
  for (int side = 0; side < 2; ++side) {
    const Spot p = side == 0 ? at(-900.0 / metresPerPixel - 12, 0) : at(length + 12, 0);
    c.text(pixel(p.x) - 8 * static_cast<int>(numbers[side].size()) / 2, pixel(p.y) - 4, numbers[side], kPaint);
  }
}

void pad(Canvas& c, const Pad& p) {
  roundDisc(c, p.at.x, p.at.y, 7, kPaint);
  roundDisc(c, p.at.x, p.at.y, 6, kRoad);
  c.text(pixel(p.at.x) - 3, pixel(p.at.y) - 3, "H", 0);
  if (!p.label.empty()) c.text(pixel(p.at.x) + 9, pixel(p.at.y) - 3, p.label, kPaint);
}

void northArrow(Canvas& c, int x, int y) {
  const Spot arrow[] = {{x + 0.0, y + 0.0}, {x + 5.0, y + 16.0}, {x + 0.0, y + 12.0}, {x - 5.0, y + 16.0}};
  polygon(c, arrow, kPaint);
  c.text(x - 3, y + 19, text::cp866(u8"С").view(), kPaint);
}

void scaleBar(Canvas& c, int right, int y, int metresPerPixel) {
  // The bar stands for 2 km at 60 m a pixel or more, else for 1 km. At 100 m a pixel it is 20
  // pixels long, at 60 m 33.
  const int kilometres = metresPerPixel >= 60 ? 2 : 1, length = 1000 * kilometres / metresPerPixel;
  std::string text = text::toCp866("0 км");
  // Overwrites the 0 of the text, which works for a distance of one digit.
  text[0] = static_cast<char>('0' + kilometres);
  const int x = right - length;
  c.fill(x - 4, y - 12, right + 4, y + 5, kRoad);
  c.frame(x - 4, y - 12, right + 4, y + 5, 0);
  c.fill(x, y, right, y + 2, 0);
  c.fill(x + length / 2, y + 1, right - 1, y + 1, kPaint);
  c.text(x + (length - 8 * static_cast<int>(text.size())) / 2, y - 10, text, 0);
}

}  // namespace

pcx::Image mapPane(const Site& site, int width, int height) {
  Canvas c(width, height, kGround);
  // The seed comes from the town's place and the scale, so moving the town changes the fields and
  // the shapes of all the woods. The patchwork takes 80 draws and each stand 21, so moving a stand
  // leaves the others alone, but inserting one reshapes those after it.
  Dice dice{static_cast<unsigned>(site.features.town.x * 7919 + site.features.town.y + site.metresPerPixel)};
  patchwork(c, dice);
  const MapFeatures& f = site.features;
  if (f.sea) sea(c);
  // The column alone is tested here, and for the town as well, so a place at column 0 counts as
  // none.
  if (f.lake.x != 0) {
    oval(c, f.lake.x, f.lake.y, 22, 12, kBank);
    oval(c, f.lake.x, f.lake.y, 20, 10.5, kWater);
  }
  if (!f.river.empty()) {
    // The wider course in the bank colour goes first, and the narrower water leaves it showing as
    // two edges.
    course(c, f.river, 4, kBank);
    course(c, f.river, 2.2, kWater);
  }
  for (const Spot& w : f.woods) woods(c, w, dice);
  if (f.town.x != 0) town(c, f.town);
  if (!f.road.empty()) course(c, f.road, 1.6, kRoad);
  if (!site.field.empty()) {
    polygon(c, site.field, kMeadow);
    for (std::size_t i = 0; i < site.field.size(); ++i) {
      const Spot a = site.field[i], b = site.field[(i + 1) % site.field.size()];
      c.line(pixel(a.x), pixel(a.y), pixel(b.x), pixel(b.y), 14);
    }
  }
  for (const Runway& r : site.runways) airfield(c, r, site.metresPerPixel);
  for (const Pad& p : site.pads) pad(c, p);
  // The records put the place's name in the top right corner and pictures in the top left,
  // so the map's own signs keep to the bottom.
  scaleBar(c, width - 10, height - 8, site.metresPerPixel);
  northArrow(c, 14, height - 42);
  return c.image();
}

pcx::Image profilePane(const Profile& p, int width, int height) {
  Canvas c(width, height, kSky);
  auto rowOf = [&](double metres) { return p.groundRow - metres / p.metresPerRow; };
  auto ground = [&](int column) {
    if (p.terrain.empty()) return 0.0;
    // Left of the first corner and right of the last the ground stays level. Between corners it is
    // interpolated: with (40, 0) and (80, 60), column 60 lies at 30 m.
    if (column <= p.terrain.front().x) return p.terrain.front().y;
    for (std::size_t i = 0; i + 1 < p.terrain.size(); ++i)
      if (column <= p.terrain[i + 1].x) {
        const Spot a = p.terrain[i], b = p.terrain[i + 1];
        return a.y + (b.y - a.y) * (column - a.x) / (b.x - a.x);
      }
    return p.terrain.back().y;
  };
  // Lines stop at row 18 to leave the top to the distance scale. With steps of 200 m at 600/47 m a
  // row the last is 800 m at row 26, and it alone gets the unit. The step must be positive for the
  // loop to end. The ground is painted later and hides the lines behind high terrain.
  for (int a = p.altitudeStep; rowOf(a) > 18; a += p.altitudeStep) {
    const int y = pixel(rowOf(a));
    for (int x = 0; x < width; x += 2) c.point(x, y, kSkyLines);
    const std::string text = std::to_string(a);
    c.text(2, y - 8, text, kLabel);
    if (rowOf(a + p.altitudeStep) <= 18)
      c.text(2 + 8 * static_cast<int>(text.size()), y - 8, text::toCp866(" м"), kLabel);
  }
  for (int x = 0; x < width; ++x) {
    // Trees and folds of the ground, but none on and just before a runway.
    bool nearRunway = false;
    for (const auto& [from, to] : p.runways) nearRunway = nearRunway || (x >= from - 16 && x <= to + 4);
    // Relief is in rows, 0 to 3, and only ever raises the ground. Level 0 stays flat, as does the
    // stretch from 16 columns before a runway to 4 after it.
    const double relief = nearRunway || ground(x) <= 0 ? 0 : std::max(0.0, 3 * std::sin(x / 9.0) * std::sin(x / 31.0));
    const int top = pixel(rowOf(ground(x)) - relief);
    c.fill(x, top, x, height - 1, kEarth);
    c.fill(x, top, x, top + 1, kTurf);
  }
  for (const auto& [from, to] : p.runways) {
    for (int x = from; x <= to; ++x) {
      const int y = pixel(rowOf(ground(x)));
      c.fill(x, y, x, y + 2, kConcrete);
      if (x % 6 < 3) c.point(x, y + 1, kPaint);
    }
  }
  if (p.touchdown) {
    // The slope is in rows per column: tan 3 degrees x 100 / (600/47) is about 0.41. From row 89
    // at column 369 the path climbs back to row 12 after some 187 columns, where it ends.
    const double slope = std::tan(3 * 3.14159265358979 / 180) * p.metresPerColumn / p.metresPerRow;
    const double y0 = rowOf(ground(p.touchdown));
    for (int x = p.touchdown; x >= 0 && y0 - (p.touchdown - x) * slope > 12; --x)
      if (x % 4 < 2) c.point(x, pixel(y0 - (p.touchdown - x) * slope), kGlidePath);
  }
  // The distance flown, along the top.
  const int step = pixel(p.distanceStep / p.metresPerColumn);
  // The step is rounded to whole columns, 500 m at 4.5 m a column giving 111, and must not round
  // to 0 or the loop would not end. Labels show tenths of a kilometre and cut off the rest, so
  // distance steps should be multiples of 100 m.
  for (int k = 1; k * step < width - 8; ++k) {
    const int x = k * step;
    c.line(x, 0, x, 3, kLabel);
    const int metres = k * p.distanceStep;
    char text[16];
    if (metres % 1000)
      std::snprintf(text, sizeof text, "%d.%d", metres / 1000, metres % 1000 / 100);
    else
      std::snprintf(text, sizeof text, "%d", metres / 1000);
    if (x > 40) c.text(x + 2, 2, text, kLabel);
  }
  c.text(width - 18, 12, text::toCp866("км"), kLabel);
  return c.image();
}

}  // namespace demo
