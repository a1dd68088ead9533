#pragma once
// The replay program run headless in this process on an incident of the current directory,
// handing over the screens it rests on: page 0 while the replay pauses after a record (the
// tempo's pause after a data frame or an instrument step, the wait for a key under a
// picture shown for a while). A record drawn without a pause (a box, a caption, a picture
// that stays) is seen in the next screen the replay rests on.

#include <cstdint>
#include <span>
#include <string>

#include "platform/machine/video.h"

namespace tevkit::render {

inline constexpr int kSoundRate = 48000;

struct RestingScreen {
  int record;
  std::uint64_t clock;  // timer clocks since the incident was chosen in the list
  const machine::Page& page;
};

class FrameSink {
 public:
  virtual ~FrameSink() = default;
  // False stops the replay.
  virtual bool frame(const RestingScreen& screen) = 0;
  // The replay has left the last screen handed over, at this clock.
  virtual void end(std::uint64_t clock) = 0;
  // The replay's sound since the incident was chosen, mono at kSoundRate, in order.
  virtual void sound(std::span<const float> samples) = 0;
};

enum class ReplayResult {
  Done,       // the records asked for were replayed, or the replay came to the incident's end
  NotListed,  // the incident list does not show the file
  Refused,    // the program refused the file as damaged, or ended before its replay
};

// Starts the replay program as tev starts it, chooses the incident file `fileName` in its
// list, lets it replay from the first record and hands over the resting screens of the
// records from `from` to `to`.
ReplayResult replayFrames(const std::string& fileName, int from, int to, FrameSink& sink);

}  // namespace tevkit::render
