#pragma once
// The mapping of a recorder's CSV: which column is which, in which unit, where the map
// picture lies on the earth, the profile's scales, where the events go. A source like the
// others; docs/authoring.md describes every line:
//
//   import
//   name "a12_01"                  the header's name: the library and pages the incident uses
//   title " Заход по записи"       the catalogue's title
//   step 1                         seconds between data frames
//   time 1 hms                     column of the time: hms (hh:mm:ss, a date may stand before
//                                  it) or seconds; optional: date N, a column of dates
//   altitude 2 ft                  m, ft or feet
//   airspeed 3 kt                  km/h, kmh, kt, kts or knots
//   vspeed 4 ft/min                m/s, m/min, ft/min or fpm
//   latitude 5                     degrees, north positive; or: distance 5 km (km, m, nm)
//   longitude 6                    degrees, east positive
//   event 7 window=3 red           texts, to a message window, red or normal (the default)
//   flag 8 window=3 red "ПОЖАР ДВ.2" "Норма"    0/1 or OFF/ON: a text when it sets, when it clears
//   field elevation=204 m          the aerodrome: the altimeter shows height above it and the
//   altimeter height               drum its pressure (QFE); or altimeter altitude
//   sound "cockpit.wav" offset=-2.5    the cockpit's recording beside the mapping, starting
//                                  2.5 s before the first row; or: sound silent
//   runway lat=55.05 lon=37.2 heading=245 length=2500   the threshold, the true heading
//   map north=55.2 south=55.0 west=37.0 east=37.4     the bounds of v1.pcx in pane 1
//   profile distance=0..20 altitude=0..1000           km and m across pane 2's v2.pcx
//   terrain 0:204 3.5:230 8:180                       the ground of the profile: km:m
//
// Without the map's bounds or the profile's scales (or with the line draw) the import fits
// them to the track and draws both pane pictures.
//
// Optional: separator ; (else found from the file)  decimal , (else found)  header 1 (lines
// of names skipped)  maxgap 5 (s between rows)  heading N (a column, kept in word 9, not
// shown)  events 2 (the window of events that name none)  drum 760  and the layout lines
// pane1 pane2 message1 message2 message3 of an incident source.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/problems.h"

namespace tevkit::recorder {

enum Quantity { Time, Date, Altitude, Airspeed, VerticalSpeed, Latitude, Longitude, Distance, Heading, kQuantities };
inline constexpr const char* kQuantityNames[kQuantities] = {"time",     "date",      "altitude", "airspeed", "vspeed",
                                                            "latitude", "longitude", "distance", "heading"};

struct Column {
  int index = -1;     // from 0; -1 when the mapping gives none
  int line = 0;       // of the mapping
  double factor = 1;  // to the programs' unit: m, km/h, m/s, km
  bool given() const { return index >= 0; }
};

// An event or flag column and the message window its texts go to.
struct MessageColumn {
  Column column;
  int window = -1;                 // from 0; -1 until the mapping's end: the `events` window
  bool red = false;                // the alarm form of window 3, else the normal one
  bool flag = false;               // 0/1 or OFF/ON: a message on its edges only
  std::string setText, clearText;  // code page 866; a flag's texts when it sets and clears
};

// The clips of the frames: cut from a recording, or silent.
struct SoundLine {
  std::string recording;  // a name below the mapping's folder; empty for silent clips
  double offset = 0;      // s from the first row to the recording's start
  int line = 0;
};

struct Range {
  double from = 0, to = 0;
  bool given = false;
};

// A runway from its threshold along its true heading; its name from the heading unless given.
struct Runway {
  double latitude = 0, longitude = 0, heading = 0, length = 2500;  // degrees, m
  std::string name;                                                // code page 866
};

// A point of the ground under the profile.
struct TerrainPoint {
  double distance = 0, elevation = 0;  // km, m above the sea
};

struct Mapping {
  std::string name, title;  // code page 866
  std::optional<char> separator, decimalMark;
  int headerLines = 1;
  double step = 1, maxGap = 0;
  bool hms = false;  // the time column as hh:mm:ss, else seconds
  Column columns[kQuantities];
  std::vector<MessageColumn> messages;
  std::optional<int> drum;
  std::optional<double> fieldElevation;  // m
  std::optional<int> qfe;                // mm Hg, when given
  bool heightAboveField = false;         // the altimeter shows height above the aerodrome
  std::optional<SoundLine> sound;
  double north = 0, south = 0, west = 0, east = 0;
  bool mapGiven = false;
  Range profileDistance, profileAltitude;
  int mapLine = 0, profileLine = 0;
  std::optional<Runway> runway;
  std::vector<TerrainPoint> terrain;
  bool drawPanes = false;  // the import draws v1.pcx and v2.pcx
  int layout[20];
  bool geographic() const { return columns[Latitude].given() && columns[Longitude].given(); }
};

// False when the mapping has problems, each noted at its line.
bool parseMapping(const std::string& file, std::string_view text, Mapping& mapping, Problems& problems);

}  // namespace tevkit::recorder
