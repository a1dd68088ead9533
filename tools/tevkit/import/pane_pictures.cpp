/*
 * Works out the map bounds and profile scales that hold a track, and paints the background of each
 * pane under them. The importer first calls fitMap and fitProfile, puts their results into the
 * mapping where it gives no bounds of its own, then hands that mapping to drawMap and drawProfile
 * with the same pane sizes. Both drawings place their data through across(), which must agree with
 * the importer's pixel(), or the tracks would be plotted beside the runway, grid and terrain.
 * Later drawing calls paint over earlier ones, so their order matters.
 */
#include "import/pane_pictures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "common/canvas.h"
#include "platform/text/cp866.h"

namespace tevkit::recorder {
namespace {

// About 111.19 km, from the same earth radius as the importer's distances along the track.
constexpr double kKmPerDegree = 6371.0 * 3.14159265358979323846 / 180;
constexpr double kPi = 3.14159265358979323846;
// A pixel of the screen is 1.37 times as tall as wide on a 4:3 display.
constexpr double kPixelAspect = 1.37;
constexpr double kMargin = 0.1;  // of the track's extent, on each side
constexpr double kLeastExtentKm = 1;
// Room for the profile's labels: the heights at the left, the distances at the bottom.
constexpr int kLabelsLeft = 44, kLabelsBelow = 13, kRoomAbove = 5, kRoomRight = 6;
constexpr int kFont = 8;

// Colours of the pictures: the replay draws the tracks in red with a white marker over them.
constexpr int kLand = 2, kGrid = 10, kRunway = 8, kMarking = 15, kNorth = 14, kScale = 15;
constexpr int kSky = 1, kSkyGrid = 9, kGround = 6, kLabel = 11;

// A round step (1, 2 or 5 times a power of ten) that cuts `span` into at most `most` parts.
double niceStep(double span, int most) {
  // Catches zero, negative, NaN and infinite spans before the logarithm; the step must stay
  // positive for the callers' loops to advance.
  if (!(span > 0) || !std::isfinite(span)) return 1;
  const double raw = span / most;
  // The power of ten at or below the raw step: a span of 37 in at most 8 parts gives raw 4.625 and
  // power 1, so 5 is the first multiple large enough.
  const double power = std::pow(10, std::floor(std::log10(raw)));
  for (const double m : {1.0, 2.0, 5.0, 10.0})
    if (m * power >= raw) return m * power;
  return 10 * power;
}

std::string numberText(double value) {
  char text[32];
  // Grid steps added up can miss 0 by a rounding error, and ceil can give -0; both are written as
  // plain 0.
  std::snprintf(text, sizeof text, "%g", std::abs(value) < 1e-9 ? 0.0 : value);
  return text;
}

// Counts bytes, so the text must already be in CP866, one byte a character.
int textWidth(const std::string& cp866) { return kFont * static_cast<int>(cp866.size()); }

// Pixels of a pane from the import's own mapping of fractions: 1 to size - 2.
double across(double fraction, int size) { return 1 + fraction * (size - 3); }

class MapView {
 public:
  MapView(const Mapping& m, int width, int height) : m_(m), width_(width), height_(height) {
    // A degree of longitude shrinks with the cosine of the latitude; the middle latitude stands
    // for the whole map (at 60 degrees, about 55.6 km).
    kmPerLongitude_ = kKmPerDegree * std::cos((m.north + m.south) / 2 * kPi / 180);
  }
  double x(double longitude) const { return across((longitude - m_.west) / (m_.east - m_.west), width_); }
  double y(double latitude) const { return across((m_.north - latitude) / (m_.north - m_.south), height_); }
  double pixelsPerKm() const { return (width_ - 3) / ((m_.east - m_.west) * kmPerLongitude_); }
  double kmPerLongitude() const { return kmPerLongitude_; }
  const Mapping& mapping() const { return m_; }

 private:
  // Held by reference: the mapping must outlive the view.
  const Mapping& m_;
  int width_, height_;
  double kmPerLongitude_;
};

void drawRunway(Canvas& c, const MapView& view, const Runway& r) {
  // Headings run clockwise from north, so the sine leads east and the cosine north; the length is
  // in metres.
  const double h = r.heading * kPi / 180, km = r.length / 1000;
  const double x1 = view.x(r.longitude), y1 = view.y(r.latitude);
  const double x2 = view.x(r.longitude + std::sin(h) * km / view.kmPerLongitude());
  const double y2 = view.y(r.latitude + std::cos(h) * km / kKmPerDegree);
  // Five pixels wide across the heading.
  const double nx = -std::cos(h), ny = -std::sin(h) / kPixelAspect;
  // Steps of half a pixel, as whole ones could leave gaps in a slanted runway once the ends are
  // rounded.
  for (double d = -2; d <= 2; d += 0.5)
    c.line(static_cast<int>(std::lround(x1 + nx * d)), static_cast<int>(std::lround(y1 + ny * d)),
           static_cast<int>(std::lround(x2 + nx * d)), static_cast<int>(std::lround(y2 + ny * d)), kRunway);
  c.line(static_cast<int>(std::lround(x1)), static_cast<int>(std::lround(y1)), static_cast<int>(std::lround(x2)),
         static_cast<int>(std::lround(y2)), kMarking);
  std::string name = r.name;
  if (name.empty()) {
    // Heading 87 gives 09; 355 rounds up to 36, which the remainder turns into 0 and the next
    // lines back into 36.
    const int number = static_cast<int>(std::lround(r.heading / 10)) % 36;
    char digits[8];
    std::snprintf(digits, sizeof digits, "%02d", number == 0 ? 36 : number);
    name = digits;
  }
  const std::string label = std::string(text::cp866(u8"ВПП ").view()) + name;
  // Beside the threshold, on the side away from the runway, inside the picture.
  const int lx = std::clamp(static_cast<int>(std::lround(x1 - std::sin(h) * 14)) - textWidth(label) / 2, 2,
                            c.width() - textWidth(label) - 2);
  const int ly =
      std::clamp(static_cast<int>(std::lround(y1 + std::cos(h) * 14 / kPixelAspect)) - 4, 2, c.height() - 10);
  c.text(lx, ly, label, kMarking);
}

}  // namespace

MapBounds fitMap(const std::vector<Position>& positions, int width, int height) {
  // Inverted bounds, which the first position replaces. With no positions the extents are
  // negative, and the least extent applies around 0, 0.
  double north = -90, south = 90, west = 180, east = -180;
  for (const Position& p : positions) {
    north = std::max(north, p.latitude), south = std::min(south, p.latitude);
    east = std::max(east, p.longitude), west = std::min(west, p.longitude);
  }
  const double latitude = (north + south) / 2, longitude = (east + west) / 2;
  const double kmPerLongitude = kKmPerDegree * std::cos(latitude * kPi / 180);
  const double across = std::max((east - west) * kmPerLongitude, kLeastExtentKm) * (1 + 2 * kMargin);
  const double upDown = std::max((north - south) * kKmPerDegree, kLeastExtentKm) * (1 + 2 * kMargin);
  // The tighter direction sets the scale, rows counting 1.37 columns each. For 10 by 5 km in a
  // pane of 303 x 203 the margins make 12 by 6 km: 300 / 12 = 25 against 274 / 6 = 45.7, so 25
  // wins and the map covers 12 by 10.96 km.
  const double pixelsPerKm = std::min((width - 3) / across, (height - 3) * kPixelAspect / upDown);
  const double halfAcross = (width - 3) / pixelsPerKm / 2, halfUpDown = (height - 3) * kPixelAspect / pixelsPerKm / 2;
  return {latitude + halfUpDown / kKmPerDegree, latitude - halfUpDown / kKmPerDegree,
          longitude - halfAcross / kmPerLongitude, longitude + halfAcross / kmPerLongitude};
}

void fitProfile(double fromKm, double toKm, double lowest, double highest, int width, int height, Range& distance,
                Range& altitude) {
  // A least span, so that a track standing still does not divide by zero.
  const double km = std::max(toKm - fromKm, 0.5);
  const double pixelsPerKm = (width - 3 - kLabelsLeft - kRoomRight) / km;
  // Puts fromKm at column kLabelsLeft; the 1 taken off is the pixel where across() begins. For 0
  // to 30 km in 353 pixels, 300 are left at 10 a km, so the scale runs from -4.3 to 30.7.
  distance.from = fromKm - (kLabelsLeft - 1) / pixelsPerKm;
  distance.to = distance.from + (width - 3) / pixelsPerKm;
  // Height 0 stays within the scale, since drawProfile takes its axis from it.
  lowest = std::min(lowest, 0.0);
  const double metres = std::max(highest - lowest, 50.0);
  const double pixelsPerMetre = (height - 3 - kLabelsBelow - kRoomAbove) / metres;
  // Puts the highest point at row kRoomAbove; the lower end then falls below the lowest height,
  // which leaves the strip for the distance labels.
  altitude.to = lowest + metres + (kRoomAbove - 1) / pixelsPerMetre;
  altitude.from = altitude.to - (height - 3) / pixelsPerMetre;
  distance.given = altitude.given = true;
}

pcx::Image drawMap(const Mapping& m, int width, int height) {
  Canvas c(width, height, kLand);
  if (!m.geographic()) return c.image();
  const MapView view(m, width, height);
  // The grid, from the threshold (or the map's middle) in round kilometres.
  const double originLatitude = m.runway ? m.runway->latitude : (m.north + m.south) / 2;
  const double originLongitude = m.runway ? m.runway->longitude : (m.east + m.west) / 2;
  const double widthKm = (m.east - m.west) * view.kmPerLongitude();
  const double step = niceStep(widthKm, 8);
  // Starts at the first multiple of the step inside the west edge, negative when west of the
  // origin: an edge at -12.3 km with step 5 starts at -10.
  for (double km = std::ceil((m.west - originLongitude) * view.kmPerLongitude() / step) * step;
       originLongitude + km / view.kmPerLongitude() <= m.east; km += step) {
    const int x = static_cast<int>(std::lround(view.x(originLongitude + km / view.kmPerLongitude())));
    c.line(x, 0, x, height - 1, kGrid);
  }
  for (double km = std::ceil((m.south - originLatitude) * kKmPerDegree / step) * step;
       originLatitude + km / kKmPerDegree <= m.north; km += step) {
    const int y = static_cast<int>(std::lround(view.y(originLatitude + km / kKmPerDegree)));
    c.line(0, y, width - 1, y, kGrid);
  }
  // After the grid, so that its lines do not cross the runway.
  if (m.runway) drawRunway(c, view, *m.runway);
  // The scale bar of one grid step at the bottom left, its length written above it.
  const int bar = static_cast<int>(std::lround(step * view.pixelsPerKm()));
  // With at most 8 steps across, niceStep gives an eighth to five sixteenths of the map's width,
  // so the bar stays within the pane.
  c.fill(6, height - 7, 6 + bar, height - 6, kScale);
  c.line(6, height - 10, 6, height - 4, kScale);
  c.line(6 + bar, height - 10, 6 + bar, height - 4, kScale);
  c.text(6, height - 19, numberText(step) + std::string(text::cp866(u8" км").view()), kScale);
  // The north arrow at the top right, and its letter.
  const int ax = width - 10;
  c.line(ax, 4, ax, 20, kNorth);
  c.line(ax, 4, ax - 3, 9, kNorth);
  c.line(ax, 4, ax + 3, 9, kNorth);
  c.text(ax - 3, 23, text::cp866(u8"С").view(), kNorth);
  return c.image();
}

pcx::Image drawProfile(const Mapping& m, int width, int height, double groundOffset) {
  Canvas c(width, height, kSky);
  const Range& d = m.profileDistance;
  const Range& a = m.profileAltitude;
  auto x = [&](double km) { return static_cast<int>(std::lround(across((km - d.from) / (d.to - d.from), width))); };
  auto y = [&](double metres) {
    return static_cast<int>(std::lround(across((a.to - metres) / (a.to - a.from), height)));
  };
  // The row of height 0, raised where needed to keep the label strip free below it.
  const int axis = std::min(y(0), height - kLabelsBelow);
  // The grid and its labels: heights at the left, distances under the axis.
  const double metres = niceStep(a.to - std::max(a.from, 0.0), 4);
  for (double h = std::ceil(std::max(a.from, 0.0) / metres) * metres; h <= a.to; h += metres) {
    const int row = y(h);
    if (row > axis) continue;
    c.line(kLabelsLeft - 4, row, width - 1, row, h == 0 ? kLabel : kSkyGrid);
    // Lines near the top get no number, because the axis title stands there.
    if (row >= 12) c.text(2, std::max(row - 4, 0), numberText(h), kLabel);
  }
  const double km = niceStep(d.to - d.from, 6);
  const std::string kmUnit(text::cp866(u8"L, км").view());
  for (double k = std::ceil(std::max(d.from, 0.0) / km) * km; k <= d.to; k += km) {
    const int column = x(k);
    if (column < kLabelsLeft - 4) continue;
    c.line(column, 0, column, axis, kSkyGrid);
    const std::string label = numberText(k);
    const int left = column - textWidth(label) / 2;
    // A number that would run into the unit at the right end is left out; its grid line stays.
    if (left + textWidth(label) < width - textWidth(kmUnit) - 4)
      c.text(std::max(left, kLabelsLeft - 4), axis + 3, label, kLabel);
  }
  c.text(width - textWidth(kmUnit) - 2, axis + 3, kmUnit, kLabel);
  c.text(2, 2, text::cp866(u8"H, м").view(), kLabel);
  // The ground: the terrain where given, filled below, else the line of height 0.
  if (m.terrain.size() >= 2) {
    for (std::size_t i = 0; i + 1 < m.terrain.size(); ++i) {
      const TerrainPoint& p = m.terrain[i];
      const TerrainPoint& q = m.terrain[i + 1];
      for (int column = std::max(x(p.distance), 0); column <= std::min(x(q.distance), width - 1); ++column) {
        // The inverse of x(): the distance at this column, so that each column gets its own
        // interpolated height.
        const double km0 = d.from + (column - 1.0) / (width - 3) * (d.to - d.from);
        // Rounding the segment's ends to pixels can put a column slightly outside it; the clamp
        // avoids extrapolating.
        const double f = std::clamp((km0 - p.distance) / (q.distance - p.distance), 0.0, 1.0);
        const int top = y(p.elevation + f * (q.elevation - p.elevation) - groundOffset);
        // Ground below the axis is not drawn, and a top above the picture is cut at row 0. With an
        // offset of 200 m, terrain at 260 m is plotted at 60.
        if (top <= axis) c.line(column, std::max(top, 0), column, axis, kGround);
      }
    }
  } else {
    c.fill(kLabelsLeft - 4, axis, width - 1, std::min(axis + 1, height - 1), kGround);
  }
  return c.image();
}

}  // namespace tevkit::recorder
