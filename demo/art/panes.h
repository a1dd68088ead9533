#pragma once
// The backgrounds of an incident's two track panes: a map of the place (v1.pcx) and the
// vertical profile of the flight (v2.pcx), drawn to the scales of the incident's track, so that
// its points fall where the aircraft was.

#include <string>
#include <vector>

#include "platform/pcx/codec.h"
#include "shapes.h"

namespace demo {

struct Runway {
  Spot threshold, end;     // centre line, pane pixels
  std::string numbers[2];  // painted at the threshold and at the far end
};

struct MapFeatures {
  std::vector<Spot> river{};  // a course through the map; none when empty
  std::vector<Spot> road{};
  std::vector<Spot> woods{};  // centres of stands of forest
  Spot town{0, 0};            // none when 0, 0
  Spot lake{0, 0};
  bool sea = false;  // the coast along the bottom of the map
};

struct Pad {
  Spot at;
  std::string label;  // written beside the pad
};

struct Site {
  std::vector<Runway> runways{};
  std::vector<Pad> pads{};    // helicopter pads
  std::vector<Spot> field{};  // the corners of a field a landing was made in
  MapFeatures features;
  int metresPerPixel;
};

pcx::Image mapPane(const Site& site, int width, int height);

struct Profile {
  int groundRow;                               // the row of altitude 0
  double metresPerRow;                         // altitude scale
  double metresPerColumn;                      // distance scale along the flight path
  int altitudeStep, distanceStep;              // metres between the scales' lines
  std::vector<Spot> terrain{};                 // (column, metres) corners of the ground; flat 0 when empty
  std::vector<std::pair<int, int>> runways{};  // columns of the flight on a runway
  int touchdown = 0;                           // the column a 3 degree glide path ends at; none when 0
};

pcx::Image profilePane(const Profile& profile, int width, int height);

}  // namespace demo
