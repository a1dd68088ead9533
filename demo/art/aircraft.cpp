#include "aircraft.h"

#include <cmath>
#include <initializer_list>
#include <vector>

#include "shapes.h"

namespace demo {
namespace {

using tevkit::Canvas;

constexpr int kSkin = 15, kBelly = 7, kLine = 8, kWindow = 1, kStripe = 9, kMetal = 7, kTyre = 0, kEdge = 0;
constexpr double kPi = 3.14159265358979;

// Metres of the aircraft (u from the nose back, v up from the ground) on the picture.
class Sketch {
 public:
  Sketch(Canvas& canvas, const Pose& pose, double length) : c_(canvas), pose_(pose), middle_(length / 2) {}

  Spot at(double u, double v) const {
    const double a = pose_.pitch * kPi / 180, du = u - middle_;
    return {pose_.x + (du * std::cos(a) - v * std::sin(a)) * pose_.scale,
            pose_.y - (du * std::sin(a) + v * std::cos(a)) * pose_.scale / kPixelAspect};
  }
  double pixels(double metres) const { return metres * pose_.scale; }

  void shape(std::initializer_list<Spot> metres, int fill, int edge = kEdge) {
    std::vector<Spot> corners;
    for (const Spot& m : metres) corners.push_back(at(m.x, m.y));
    polygon(c_, corners, fill);
    for (std::size_t i = 0; i < corners.size(); ++i) line(corners[i], corners[(i + 1) % corners.size()], edge);
  }
  void stroke(Spot a, Spot b, double width, int colour) {
    thickLine(c_, at(a.x, a.y), at(b.x, b.y), pixels(width), colour);
  }
  void wheel(double u, double v, double radius) {
    const Spot p = at(u, v);
    roundDisc(c_, p.x, p.y, pixels(radius), kTyre);
    roundDisc(c_, p.x, p.y, pixels(radius) * 0.45, kMetal);
  }
  void disc(double u, double v, double radius, int colour) {
    const Spot p = at(u, v);
    roundDisc(c_, p.x, p.y, pixels(radius), colour);
  }
  // A propeller or rotor turning edge-on: a thin ellipse of its diameter.
  void blur(double u, double v, double rx, double ry, int colour) {
    const Spot p = at(u, v);
    oval(c_, p.x, p.y, pixels(rx), pixels(ry), colour);
  }
  // A row of windows, `count` of them from u with `pitch` metres between them.
  void windows(double u, double v, int count, double pitch, double width, double height, bool round) {
    for (int i = 0; i < count; ++i) {
      const double x = u + i * pitch;
      if (round)
        disc(x + width / 2, v + height / 2, std::min(width, height) / 2, kWindow);
      else
        shape({{x, v}, {x + width, v}, {x + width, v + height}, {x, v + height}}, kWindow, kWindow);
    }
  }
  void text(double u, double v, std::string_view cp866, int colour) {
    const Spot p = at(u, v);
    c_.text(static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y)), cp866, colour);
  }

 private:
  void line(Spot a, Spot b, int colour) {
    c_.line(static_cast<int>(std::lround(a.x)), static_cast<int>(std::lround(a.y)), static_cast<int>(std::lround(b.x)),
            static_cast<int>(std::lround(b.y)), colour);
  }

  Canvas& c_;
  Pose pose_;
  double middle_;
};

// The three-engined jets: engines on the rear fuselage and one in the tail, a T-tail.
struct Trijet {
  double length, cabinFrom, cabinTo, wingRoot, finSweep;
  const char* registration;
};

void trijet(Sketch& s, const Trijet& t) {
  const double L = t.length, bottom = 2.0, top = 5.9;
  // Gear first, so the fuselage covers the legs' tops.
  const double gearU = t.wingRoot + 0.55 * (L * 0.2);
  s.stroke({gearU, bottom + 0.3}, {gearU, 0.8}, 0.35, kLine);
  s.wheel(gearU - 0.5, 0.7, 0.7);
  s.wheel(gearU + 0.9, 0.7, 0.7);
  s.stroke({L * 0.12, bottom + 0.3}, {L * 0.12, 0.6}, 0.25, kLine);
  s.wheel(L * 0.12, 0.5, 0.5);
  // Fin, swept, with the tailplane on top.
  const double finBase = L - 11.5 + 0.8 * t.finSweep;
  s.shape({{finBase, top - 0.1}, {L - 4.2, 11.0}, {L - 0.6, 11.3}, {L - 0.9, 9.0}, {L, top - 0.3}}, kSkin);
  s.shape({{L - 5.2, 11.0}, {L + 0.8, 11.6}, {L + 1.2, 11.2}, {L - 3.4, 10.7}}, kBelly);
  // Fuselage: a round nose, a long cabin and the tail cone rising to the fin.
  s.shape({{0, 3.9},
           {0.5, 4.7},
           {1.6, 5.3},
           {3.4, 5.8},
           {5.6, top},
           {L - 9, top},
           {L - 0.8, 5.6},
           {L + 0.2, 5.1},
           {L - 0.8, 4.7},
           {L - 7, 3.0},
           {L - 13, bottom + 0.1},
           {8, bottom},
           {3, 2.3},
           {1, 3.0}},
          kSkin);
  s.shape({{1.2, 2.9}, {3, 2.3}, {8, bottom}, {L - 13, bottom + 0.1}, {L - 10, 2.45}, {6, 2.6}, {2, 3.1}}, kBelly,
          kBelly);
  s.stroke({1.2, 4.0}, {L - 9, 4.0}, 0.35, kStripe);
  s.stroke({1.6, 3.6}, {L - 9.5, 3.6}, 0.12, kWindow);
  // Cockpit glazing and the cabin's windows, with the doors.
  s.shape({{1.7, 4.75}, {2.5, 5.35}, {4.2, 5.5}, {4.0, 4.75}}, kWindow, kWindow);
  const int count = static_cast<int>((t.cabinTo - t.cabinFrom) / 0.9);
  s.windows(t.cabinFrom, 4.35, count, 0.9, 0.4, 0.55, false);
  for (const double door : {t.cabinFrom - 1.6, t.cabinFrom + (t.cabinTo - t.cabinFrom) * 0.45})
    s.shape({{door, 2.9}, {door + 0.9, 2.9}, {door + 0.9, 5.2}, {door, 5.2}}, kSkin, kLine);
  // The centre engine's intake ahead of the fin.
  s.shape({{L - 13.5, top}, {L - 12.3, 6.9}, {L - 9.5, 7.1}, {L - 8.4, top}}, kSkin);
  s.shape({{L - 12.6, 6.2}, {L - 12.3, 6.85}, {L - 11.6, 6.9}, {L - 11.9, 6.2}}, kEdge, kEdge);
  // A side engine on its pylon, the far one hidden behind it.
  s.shape({{L - 13.6, 4.2}, {L - 13.2, 5.75}, {L - 6.5, 5.7}, {L - 3.2, 5.2}, {L - 3.3, 4.4}, {L - 6.5, 3.9}}, kBelly);
  s.shape({{L - 13.6, 4.25}, {L - 13.2, 5.7}, {L - 12.8, 5.7}, {L - 13.2, 4.25}}, kEdge, kEdge);
  s.text(L - 12.4, 5.35, t.registration, kLine);
  // Wing, swept back low on the fuselage.
  s.shape({{t.wingRoot, 2.75},
           {t.wingRoot + L * 0.26, 3.2},
           {t.wingRoot + L * 0.33, 3.55},
           {t.wingRoot + L * 0.3, 2.85},
           {t.wingRoot + L * 0.1, 2.05}},
          kBelly);
}

void an24(Sketch& s) {
  // Gear under the nacelle and at the nose.
  s.stroke({9.2, 1.8}, {9.4, 0.8}, 0.3, kLine);
  s.wheel(9.4, 0.6, 0.6);
  s.stroke({2.6, 1.4}, {2.6, 0.5}, 0.2, kLine);
  s.wheel(2.6, 0.42, 0.42);
  // Fin with its long dorsal fillet, the ventral fin and the tailplane.
  s.shape({{14.0, 4.3}, {19.5, 5.4}, {21.4, 8.3}, {23.6, 8.3}, {23.0, 4.0}}, kSkin);
  s.shape({{19.5, 2.6}, {22.5, 2.2}, {22.8, 3.0}}, kBelly);
  // Fuselage.
  s.shape({{0, 2.4},
           {0.4, 3.2},
           {1.4, 3.8},
           {2.6, 4.15},
           {4.5, 4.3},
           {14.5, 4.3},
           {20.5, 4.1},
           {23.5, 3.9},
           {23.4, 3.4},
           {19.5, 2.7},
           {14.5, 1.5},
           {4, 1.35},
           {1.5, 1.6},
           {0.3, 2.0}},
          kSkin);
  s.shape({{0.5, 2.0}, {1.5, 1.6}, {4, 1.35}, {14.5, 1.5}, {17.2, 2.05}, {4, 2.1}}, kBelly, kBelly);
  s.stroke({0.8, 2.75}, {18.5, 2.75}, 0.25, kStripe);
  s.shape({{21.2, 4.1}, {25.2, 4.3}, {25.3, 4.0}, {22.0, 3.8}}, kBelly);
  // Cockpit and the round cabin windows.
  s.shape({{1.4, 3.25}, {2.0, 3.75}, {3.4, 3.95}, {3.3, 3.25}}, kWindow, kWindow);
  s.windows(5.6, 2.95, 11, 0.9, 0.45, 0.6, true);
  s.shape({{15.2, 1.7}, {16.0, 1.8}, {16.0, 3.7}, {15.2, 3.7}}, kSkin, kLine);
  // The high wing on top, the nacelle under it with its turboprop.
  s.shape({{7.2, 4.3}, {8.0, 4.7}, {10.5, 4.75}, {11.8, 4.4}}, kBelly);
  s.shape({{6.1, 3.2},
           {6.5, 4.0},
           {7.4, 4.45},
           {11.2, 4.5},
           {13.4, 4.05},
           {11.6, 2.95},
           {9.6, 2.45},
           {7.2, 2.5},
           {6.4, 2.75}},
          kBelly);
  s.stroke({11.0, 4.3}, {12.8, 4.15}, 0.12, kLine);
  s.shape({{5.5, 3.3}, {6.1, 3.0}, {6.2, 3.9}, {5.6, 3.7}}, kMetal);
  s.blur(5.6, 3.45, 0.35, 1.95, kLine);
  s.blur(5.6, 3.45, 0.12, 1.95, kMetal);
  s.text(16.6, 3.65, "46512", kLine);
}

void an2(Sketch& s) {
  // Main gear and tail wheel.
  s.stroke({3.6, 1.5}, {3.3, 0.7}, 0.25, kLine);
  s.wheel(3.3, 0.55, 0.55);
  s.stroke({11.4, 1.8}, {11.6, 0.3}, 0.15, kLine);
  s.wheel(11.6, 0.25, 0.25);
  // Fin and rudder, rounded, and the tailplane.
  s.shape({{10.3, 2.6}, {11.0, 3.8}, {11.6, 4.6}, {12.2, 4.7}, {12.6, 4.3}, {12.7, 2.1}, {11.5, 2.0}}, kSkin);
  s.shape({{10.6, 2.35}, {12.8, 2.5}, {12.9, 2.2}, {11.0, 2.1}}, kBelly);
  // Fuselage behind the radial engine.
  s.shape({{0.4, 1.9},
           {0.5, 2.9},
           {1.5, 3.05},
           {2.2, 3.3},
           {3.2, 3.4},
           {6.5, 3.25},
           {12.6, 2.6},
           {12.6, 2.1},
           {6.5, 1.55},
           {2.5, 1.4},
           {0.6, 1.6}},
          kSkin);
  s.stroke({0.6, 2.35}, {11.5, 2.25}, 0.18, kStripe);
  // Engine cowling and the big four-bladed propeller.
  s.shape({{-0.3, 1.75}, {-0.3, 3.0}, {1.3, 3.1}, {1.3, 1.6}}, kMetal);
  s.shape({{-0.6, 2.15}, {-0.3, 2.0}, {-0.3, 2.75}, {-0.6, 2.6}}, kLine);
  s.blur(-0.65, 2.4, 0.2, 1.8, kLine);
  s.blur(-0.65, 2.4, 0.07, 1.8, kMetal);
  // Stepped cockpit glazing and the cabin windows.
  s.shape({{1.9, 3.0}, {2.4, 3.35}, {3.4, 3.45}, {3.4, 3.0}}, kWindow, kWindow);
  s.windows(4.4, 2.6, 4, 0.85, 0.45, 0.4, false);
  s.shape({{8.0, 1.7}, {8.7, 1.65}, {8.7, 3.0}, {8.0, 3.05}}, kSkin, kLine);
  // The two wings with their struts: the upper one on the cabane, the lower one at the floor.
  s.shape({{1.8, 4.35}, {2.1, 4.6}, {4.4, 4.6}, {4.7, 4.35}}, kSkin);
  s.shape({{2.1, 1.3}, {2.4, 1.5}, {4.3, 1.5}, {4.5, 1.3}}, kSkin);
  s.stroke({2.8, 3.4}, {2.7, 4.35}, 0.1, kLine);
  s.stroke({3.8, 3.35}, {3.9, 4.35}, 0.1, kLine);
  s.stroke({2.6, 1.5}, {3.2, 4.35}, 0.12, kLine);
  s.stroke({3.9, 1.5}, {3.3, 4.35}, 0.12, kLine);
  s.text(5.0, 2.1, "40781", kLine);
}

void mi8(Sketch& s) {
  // Rotor mast and the main rotor turning, seen edge-on and drooping at the tips.
  s.stroke({7.4, 4.6}, {7.4, 5.4}, 0.35, kLine);
  s.stroke({-3.2, 5.1}, {7.4, 5.45}, 0.16, kLine);
  s.stroke({7.4, 5.45}, {18.0, 5.1}, 0.16, kLine);
  s.disc(7.4, 5.45, 0.3, kLine);
  // Gear: twin nose wheels and the main wheels on their struts.
  s.stroke({2.2, 1.0}, {2.2, 0.45}, 0.2, kLine);
  s.wheel(2.2, 0.4, 0.4);
  s.stroke({7.8, 1.0}, {8.2, 0.6}, 0.25, kLine);
  s.wheel(8.2, 0.6, 0.6);
  // Tail boom rising to the tail pylon, the stabiliser, and the tail rotor.
  s.shape({{11.5, 3.3}, {17.0, 3.1}, {17.8, 3.0}, {18.4, 4.6}, {19.0, 4.7}, {18.7, 3.1}, {18.2, 2.5}, {11.5, 2.4}},
          kSkin);
  s.shape({{15.6, 2.55}, {17.0, 2.5}, {17.1, 2.3}, {15.8, 2.25}}, kBelly);
  s.disc(18.7, 4.3, 1.95, kLine);
  s.disc(18.7, 4.3, 1.8, kBelly);
  s.stroke({18.7, 2.5}, {18.7, 6.1}, 0.15, kLine);
  s.disc(18.7, 4.3, 0.2, kLine);
  // Fuselage pod with its glazed nose.
  s.shape({{0.1, 1.6},
           {0.0, 2.3},
           {0.5, 3.0},
           {1.5, 3.4},
           {3.0, 3.55},
           {11.0, 3.5},
           {12.0, 3.3},
           {12.0, 2.4},
           {11.0, 1.1},
           {3.0, 0.9},
           {1.0, 1.1}},
          kSkin);
  s.shape({{0.1, 1.6}, {1.0, 1.1}, {3.0, 0.9}, {11.0, 1.1}, {11.5, 1.7}, {3, 1.6}}, kBelly, kBelly);
  s.shape({{0.2, 2.2}, {0.6, 2.9}, {1.6, 3.3}, {2.2, 3.35}, {2.2, 2.2}}, kWindow, kWindow);
  s.shape({{0.3, 1.6}, {1.0, 1.35}, {1.6, 1.35}, {1.6, 2.0}, {0.3, 2.0}}, kWindow, kWindow);
  // The engines' cowling on the roof, the intakes above the cockpit.
  s.shape({{2.2, 3.5}, {2.6, 4.3}, {10.0, 4.4}, {11.4, 3.5}}, kBelly);
  s.shape({{2.2, 3.55}, {2.6, 4.25}, {3.0, 4.25}, {2.7, 3.55}}, kEdge, kEdge);
  s.windows(3.6, 2.3, 5, 1.2, 0.6, 0.6, true);
  s.shape({{8.8, 1.3}, {10.0, 1.35}, {10.0, 3.1}, {8.8, 3.1}}, kSkin, kLine);
  // The external fuel tank along the side.
  s.shape({{4.3, 1.2}, {4.6, 1.85}, {8.6, 1.85}, {8.8, 1.2}, {8.4, 0.95}, {4.6, 0.95}}, kBelly);
  s.stroke({0.6, 2.05}, {11.8, 2.05}, 0.15, kStripe);
  s.text(12.3, 3.15, "22415", kLine);
}

}  // namespace

void drawTu154FromAbove(Canvas& canvas, double x, double y, double scale) {
  // u metres from the nose back, w metres to the aircraft's right (the picture's left).
  auto at = [&](double u, double w) { return Spot{x - w * scale, y + (24 - u) * scale / kPixelAspect}; };
  auto shape = [&](std::initializer_list<Spot> metres, int fill) {
    std::vector<Spot> corners;
    for (const Spot& m : metres) corners.push_back(at(m.x, m.y));
    polygon(canvas, corners, fill);
  };
  for (const double side : {-1.0, 1.0}) {
    // Wing swept back 35 degrees, its gear pod reaching behind the trailing edge.
    shape({{16.5, side * 1.9}, {27.0, side * 18.8}, {29.0, side * 18.8}, {27.5, side * 9.0}, {25.5, side * 1.9}},
          kMetal);
    shape({{23.0, side * 6.3}, {30.5, side * 6.3}, {30.5, side * 7.5}, {23.0, side * 7.5}}, kSkin);
    // Tailplane on top of the fin, and a side engine on the rear fuselage.
    shape({{43.0, side * 0.3}, {47.5, side * 6.7}, {48.8, side * 6.7}, {47.6, side * 0.3}}, kMetal);
    shape({{34.5, side * 1.6}, {34.5, side * 3.4}, {44.5, side * 3.0}, {44.5, side * 1.6}}, kMetal);
    shape({{34.5, side * 1.9}, {35.1, side * 1.9}, {35.1, side * 3.2}, {34.5, side * 3.2}}, kEdge);
  }
  shape(
      {{0, 0}, {1.2, 1.3}, {4.0, 1.9}, {44.0, 1.9}, {48.0, 0.4}, {48.0, -0.4}, {44.0, -1.9}, {4.0, -1.9}, {1.2, -1.3}},
      kSkin);
  shape({{1.6, 0.9}, {2.6, 1.2}, {2.6, -1.2}, {1.6, -0.9}}, kWindow);    // cockpit glazing
  shape({{33.5, 0.6}, {33.5, -0.6}, {36.5, -0.7}, {36.5, 0.7}}, kEdge);  // the centre engine's intake
  canvas.line(static_cast<int>(std::lround(at(36.5, 0).x)), static_cast<int>(std::lround(at(36.5, 0).y)),
              static_cast<int>(std::lround(at(47.8, 0).x)), static_cast<int>(std::lround(at(47.8, 0).y)), kBelly);
}

double aircraftLength(Aircraft type) {
  switch (type) {
    case Aircraft::Tu154:
      return 48.0;
    case Aircraft::Yak42:
      return 36.4;
    case Aircraft::An24:
      return 25.3;
    case Aircraft::An2:
      return 13.5;
    case Aircraft::Mi8:
      return 25.3;
  }
  return 0;
}

void drawAircraft(Canvas& canvas, Aircraft type, const Pose& pose) {
  const double length = aircraftLength(type);
  // The Mi-8's length runs from its rotor's tip, 3.2 m ahead of the nose, the An-2's from its
  // propeller, 0.7 m ahead; the sketches measure from the nose.
  const double offset = type == Aircraft::Mi8 ? 3.2 : type == Aircraft::An2 ? 0.7 : 0;
  Sketch s(canvas, {pose.x + offset * pose.scale, pose.y, pose.scale, pose.pitch}, length);
  switch (type) {
    case Aircraft::Tu154:
      return trijet(s, {48.0, 7.5, 40.5, 15.5, 1.0, "85412"});
    case Aircraft::Yak42:
      return trijet(s, {36.4, 6.5, 26.0, 11.0, 0.0, "42304"});
    case Aircraft::An24:
      return an24(s);
    case Aircraft::An2:
      return an2(s);
    case Aircraft::Mi8:
      return mi8(s);
  }
}

}  // namespace demo
