#pragma once
// The demo's aircraft in side view, nose to the left, drawn from their proportions in metres.

#include "common/canvas.h"

namespace demo {

enum class Aircraft { Tu154, An2, Mi8, An24, Yak42 };

// Where an aircraft is drawn: the middle of its length at (x, y) on the ground line, `scale`
// pixels a metre across, nose down by `pitch` degrees.
struct Pose {
  double x, y, scale, pitch = 0;
};

void drawAircraft(tevkit::Canvas& canvas, Aircraft type, const Pose& pose);
// The Tu-154B seen from above, flying down the picture, the middle of its length at (x, y),
// `scale` pixels a metre across: its swept wing, the gear pods behind it, the T-tail and the
// three engines at the tail.
void drawTu154FromAbove(tevkit::Canvas& canvas, double x, double y, double scale);
// Overall length in metres (the helicopter's with its rotor turning).
double aircraftLength(Aircraft type);

}  // namespace demo
