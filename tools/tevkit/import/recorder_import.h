#pragma once
// An incident from a flight recorder's CSV and a small mapping file that says which column
// is which, in which unit, where the map picture lies on the earth and what the profile's
// scales are. The mapping is a source like the others:
//
//   import
//   name "a12_01"                  the header's name: the library and pages the incident uses
//   title " Заход по записи"       the catalogue's title
//   step 1                         seconds between data frames
//   time 1 hms                     column of the time: hms (hh:mm:ss) or seconds
//   altitude 2 ft                  m or ft
//   airspeed 3 kt                  km/h or kt
//   vspeed 4 ft/min                m/s or ft/min
//   latitude 5                     degrees, north positive; or: distance 5 km (km, m, nm)
//   longitude 6                    degrees, east positive
//   event 7                        optional: texts, to message window `events` (default 3)
//   map north=55.2 south=55.0 west=37.0 east=37.4     the bounds of v1.pcx in pane 1
//   profile distance=0..20 altitude=0..1000           km and m across pane 2's v2.pcx
//
// Optional: separator ;  header 1 (lines of names skipped)  maxgap 5 (s between rows)
// heading N (a column, kept in word 9, not shown)  events 2  drum 760  and the layout lines
// pane1 pane2 message1 message2 message3 of an incident source.

#include <string>
#include <string_view>

#include "common/problems.h"
#include "formats/incident.h"

namespace tevkit::recorder {

// The incident of the CSV; false when the mapping or the CSV has problems, each noted at
// its line (values out of range are never clipped).
bool importRecording(const std::string& csvFile, std::string_view csv, const std::string& mappingFile,
                     std::string_view mapping, incident::Incident& incident, Problems& problems);

}  // namespace tevkit::recorder
