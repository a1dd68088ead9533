#pragma once
// Sound through the page's Web Audio output: the machine's samples resampled to the output's
// rate by the same converter as the window's sound, handed to the page some milliseconds at
// a time. Without an output the machine runs silent and keeps its time, and says so once.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/host/resampler.h"

namespace host {

class WebAudio {
 public:
  // Sound is handed over in pieces of this length, or at a wait.
  static constexpr int kPieceMs = 20;

  void queue(std::span<const float> samples, double sampleRate);
  // Hands the page what is held.
  void flush();
  // How soon the page needs more sound; -1 while it holds none to be heard.
  std::int64_t nsUntilHungry() const;

 private:
  bool unavailable_ = false;
  std::unique_ptr<Resampler> resampler_;
  std::vector<float> held_;
  bool audibleHeld_ = false;
};

}  // namespace host
