#pragma once
// The pictures of the track panes drawn from the data, so that a first incident needs no
// hand-drawn map: v1.pcx a top view of the track's area (a grid with a labelled scale bar,
// a north arrow, the runway from its threshold), v2.pcx the profile (distance and height
// axes with their labels, the ground), each in the 16 colours and as large as its pane; and
// the bounds that fit a track into them.

#include <vector>

#include "import/mapping.h"
#include "platform/pcx/codec.h"

namespace tevkit::recorder {

struct Position {
  double latitude = 0, longitude = 0;
};

struct MapBounds {
  double north = 0, south = 0, west = 0, east = 0;
};

// The map of a pane of width x height pixels around every position, with a margin, a
// kilometre as long across as up and down on the screen.
MapBounds fitMap(const std::vector<Position>& positions, int width, int height);
// The profile's scales around distances and heights (km, m), room left for the labels.
void fitProfile(double fromKm, double toKm, double lowest, double highest, int width, int height, Range& distance,
                Range& altitude);

// The pictures, under the mapping's bounds and scales; `shownAltitude` of a height above
// the sea is what the profile plots (the height above the aerodrome, where so mapped).
pcx::Image drawMap(const Mapping& mapping, int width, int height);
pcx::Image drawProfile(const Mapping& mapping, int width, int height, double groundOffset);

}  // namespace tevkit::recorder
