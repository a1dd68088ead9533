#pragma once
// The sound of a whole flight, from its first data frame to the end of its last, cut at the
// records into one clip for each data frame. The replay waits for each clip to end before
// it shows the next record, so the records follow each other at the pace of the flight.

#include <cstdint>
#include <string>
#include <vector>

#include "formats/incident.h"
#include "soundtracks.h"
#include "voices.h"

namespace demo {

// A hot key waits at most for the clip that plays to end.
inline constexpr double kLongestClipSeconds = 1.5;
// The demo's recordings keep each engine's rotation speed, in percent of take-off, in words
// 10 to 12 of their data frames: words the programs never read, after word 9, where tevkit
// import writes the heading.
inline constexpr int kEnginePowerWord = tevkit::incident::frame_word::kFirstUnused + 1;

struct RecordClip {
  int record;
  std::vector<std::uint8_t> samples;  // unsigned 8-bit at kClipRate
};

// False with `error` when the records cannot carry their sound: clocks that run back or
// leave more than kLongestClipSeconds between data frames, lines that would be spoken over
// each other, an alert whose alarm no record shows.
bool makeFlightSound(const tevkit::incident::Incident& incident, const Soundtrack& soundtrack, Voices& voices,
                     std::vector<RecordClip>& clips, std::string& error);

}  // namespace demo
