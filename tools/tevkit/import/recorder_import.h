#pragma once
// An incident from a flight recorder's CSV and its mapping (import/mapping.h): data frames
// at the mapping's step, values between rows interpolated, tracks projected onto the panes,
// clocks from the time column, events and flags as messages.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "common/problems.h"
#include "formats/incident.h"
#include "import/cockpit_sound.h"
#include "platform/pcx/codec.h"

namespace tevkit::recorder {

struct PanePictures {
  pcx::Image map, profile;  // v1.pcx and v2.pcx, as large as their panes
};

struct Imported {
  incident::Incident incident;
  std::optional<CockpitSound> sound;     // when the mapping has a sound line
  std::optional<PanePictures> pictures;  // when the import draws the panes
};

// The incident of the CSV; false when the mapping or the CSV has problems, each noted at
// its line. What the import mends or the replay would show oddly is told in `warnings`, at
// the CSV's lines. A recording the mapping names is looked for beside it.
bool importRecording(const std::string& csvFile, std::span<const std::uint8_t> csv, const std::string& mappingFile,
                     std::string_view mapping, Imported& imported, Problems& problems, Problems& warnings);

}  // namespace tevkit::recorder
