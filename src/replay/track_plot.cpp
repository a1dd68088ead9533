#include "replay/track_plot.h"

#include <algorithm>

#include "platform/graphics/graphics.h"

namespace replay {

TrackPoint trackLast[kTrackCount];

namespace {

constexpr int kTrail = 4, kMarker = 15;  // red points, white marker
constexpr int kBorder = 4, kEmpty = 7, kFilled = 12;
constexpr int kTrackEnd = 373;  // the bar's track runs from x to x + 373
constexpr float kBarLength = kTrackEnd;

// Whether each track's marker is on screen at trackLast, with what it covers in trackSave.
// Only such a marker is ever put back: before the first marker of an incident, and after
// a record that took the marker off, nothing is.
bool markerShown[kTrackCount] = {};

graphics::ImageBuffer saveBuffer(int track) {
  return {static_cast<std::uint8_t*>(run.trackSave[track]), graphics::imagesize(0, 0, 2, 2)};
}

void takeMarkerOff(int track) {
  if (!markerShown[track]) return;
  graphics::putimage(trackLast[track].x - 1, trackLast[track].y - 1, saveBuffer(track), graphics::COPY_PUT);
  markerShown[track] = false;
}

void putMarker(int track, TrackPoint p) {
  graphics::getimage(p.x - 1, p.y - 1, p.x + 1, p.y + 1, saveBuffer(track));
  graphics::bar(p.x - 1, p.y - 1, p.x + 1, p.y + 1);
  trackLast[track] = p;
  markerShown[track] = true;
}

TrackPoint pointIn(const ui::Window& pane, std::int16_t u, std::int16_t v) {
  return {static_cast<std::int16_t>(pane.getCol() + u), static_cast<std::int16_t>(pane.getRow() + v)};
}

// A point only where both values are non-zero; the last record leaves a bare red point.
void plotTrack1(const ui::Window& pane, int i, int n, std::int16_t u1, std::int16_t u2) {
  const TrackPoint p = pointIn(pane, u1, u2);
  const bool point = u1 != 0 && u2 != 0;
  if (point || i == n) takeMarkerOff(0);
  if (i != n && point) {
    graphics::putpixel(p.x, p.y, kTrail);
    putMarker(0, p);
  }
  if (i == n) graphics::putpixel(p.x, p.y, kTrail);
}

// A red point whatever the values, a marker where either is non-zero; the last record
// ends with the marker.
void plotTrack2(const ui::Window& pane, int i, int n, std::int16_t u3, std::int16_t u4) {
  const TrackPoint p = pointIn(pane, u3, u4);
  bool marked = false;
  if (run.state.pane2Shown) {
    takeMarkerOff(1);
    graphics::putpixel(p.x, p.y, kTrail);
    if (u3 != 0 || u4 != 0) {
      putMarker(1, p);
      marked = true;
    }
  }
  if (i == n && !marked) {
    takeMarkerOff(1);
    putMarker(1, p);
  }
}

}  // namespace

void resetTracks() {
  for (int track = 0; track < kTrackCount; ++track) {
    trackLast[track] = {};
    markerShown[track] = false;
  }
}

void drawTrack(const ui::Window& pane1, const ui::Window& pane2, int i, int n, const IncidentRecord& record) {
  graphics::setfillstyle(graphics::SOLID_FILL, kMarker);
  namespace word = incident_format::frame_word;
  if (pane1.getWidth() != 0) plotTrack1(pane1, i, n, record.w[word::kTrack1X], record.w[word::kTrack1Y]);
  if (pane2.getWidth() != 0) plotTrack2(pane2, i, n, record.w[word::kTrack2X], record.w[word::kTrack2Y]);
}

void drawProgressBar(int a, int b, int x, int y) {
  graphics::setfillstyle(graphics::SOLID_FILL, kBorder);
  graphics::bar(x - 1, y, x + kTrackEnd + 1, y + 3);
  graphics::setfillstyle(graphics::SOLID_FILL, kEmpty);
  graphics::bar(x, y + 1, x + kTrackEnd, y + 2);
  if (b <= 0 || a <= 0) return;
  // The quotient first, then the product, both in extended precision, truncated: so the
  // full bar of some incidents ends one pixel short (373 / 23 * 23 < 373).
  const long double step = static_cast<long double>(kBarLength) / a;
  const int filled = static_cast<int>(std::min(b, a) * step);
  graphics::setfillstyle(graphics::SOLID_FILL, kFilled);
  graphics::bar(x, y + 1, x + filled, y + 2);
  graphics::setfillstyle(graphics::SOLID_FILL, kEmpty);
  if (filled < kTrackEnd) graphics::bar(x + filled + 1, y + 1, x + kTrackEnd, y + 2);
}

}  // namespace replay
