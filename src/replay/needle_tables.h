#pragma once
// The needle end points of the three dials: fixed tables of pixel offsets, one point per
// scale step, matching the dial faces "var.pcx", "kus.pcx" and "alt.pcx". A needle runs on
// page 1 from the dial's pivot to (base x + x entry, base y + y entry); the x entry of an
// index is 2 * index of the flat table, the y entry 2 * index + 1.

#include <cstdint>
#include <span>

namespace replay {

struct NeedleDial {
  std::span<const std::int16_t> ends;  // flat table of x, y pairs
  int pivotX, pivotY;                  // on page 1
  int baseX, baseY;
  int faceX, faceY;  // where the working dial's picture lies on page 1
  int entries() const { return static_cast<int>(ends.size() / 2); }
  int endX(int index) const { return baseX + ends[2 * index]; }
  int endY(int index) const { return baseY + ends[2 * index + 1]; }
};

extern const NeedleDial variometerDial;
extern const NeedleDial airspeedDial;
extern const NeedleDial altimeterDial;

// Table index of a vertical speed: v + 30 for -30..30, else 0, the end stop where -30 and
// +30 meet.
int variometerIndex(int v);
// Table index of an airspeed: one entry per 10 units from 90; 0 below, 73 from 810 up.
int airspeedIndex(int v);
// Table index of an altitude: one turn per 1000, 10 units a step. A negative altitude is
// off the scale and shows as 0.
int altimeterIndex(int altitude);

}  // namespace replay
