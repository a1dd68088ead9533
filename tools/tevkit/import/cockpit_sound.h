#pragma once
// The cockpit's sound of an imported flight, cut into one clip per record: each clip
// lasts the record's time, so that the replay, which waits for a record's clip before the
// next one starts, goes at the pace of the flight with its own sound. Without a recording
// the clips are silent and still keep the pace.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/problems.h"

namespace tevkit::recorder {

// Every clip plays at the fastest rate, 11 932 Hz: a clip of 5.3 s fills the clip buffer.
inline constexpr std::uint16_t kClipRateWord = 0;

struct CockpitSound {
  std::vector<std::vector<std::uint8_t>> clips;  // raw unsigned 8-bit samples, one per record
};

// The clips of `records` records of `seconds` each from the recording (a WAV file or
// another that libsndfile reads, any rate, mono or stereo), which starts `offset` seconds
// after the first record; silent clips without one. Records the recording does not reach
// are silent, told once. False, told at the mapping's line, when the recording cannot be read.
bool cockpitSound(const std::optional<std::filesystem::path>& recording, double offset, int records, double seconds,
                  const std::string& mappingFile, int line, CockpitSound& sound, Problems& problems,
                  Problems& warnings);

}  // namespace tevkit::recorder
