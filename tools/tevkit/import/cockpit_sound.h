#pragma once
// The cockpit's sound of an imported flight, cut into one clip per data frame: each clip
// lasts the frame's step, so that the replay, which waits for a record's clip before the
// next one starts, goes at the pace of the flight with its own sound. Without a recording
// the clips are silent and still keep the pace.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/problems.h"

namespace tevkit::recorder {

struct CockpitSound {
  std::uint16_t rateWord = 0;                    // of every clip, the fastest whose clip holds a step
  std::vector<std::vector<std::uint8_t>> clips;  // raw unsigned 8-bit samples, one per frame
};

// The clips of `frames` frames of `step` seconds from the recording (a WAV file or another
// that libsndfile reads, any rate, mono or stereo), which starts `offset` seconds after the
// first frame; silent clips without one. Frames the recording does not reach are silent,
// told once. False, told at the mapping's line, when the recording cannot be read.
bool cockpitSound(const std::optional<std::filesystem::path>& recording, double offset, int frames, double step,
                  const std::string& mappingFile, int line, CockpitSound& sound, Problems& problems,
                  Problems& warnings);

// The rate word of the fastest clip rate at which a clip of `seconds` fits the clip buffer;
// nothing when none does.
std::optional<std::uint16_t> rateWordFor(double seconds);

}  // namespace tevkit::recorder
