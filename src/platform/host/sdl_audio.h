#pragma once
// Sound through SDL audio: the machine's samples, resampled to the device's rate. The
// device is opened at the first sound; without one the machine runs silent and keeps its
// time, which never depended on the sound card, and says once on standard error that the
// sound is off and why. The sound library's own error printing is silenced.

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/host/resampler.h"

namespace host {

class SdlAudio {
 public:
  // Sound is queued this far ahead, so that a program drawing between two service points
  // does not let the device run dry; and never further than the most, so that with the
  // device's own buffer of 512 samples (about 11 ms) a sound is heard within 50 ms.
  static constexpr int kLeadMs = 25;
  static constexpr int kMostQueuedMs = 35;

  SdlAudio() = default;
  ~SdlAudio();
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  void queue(std::span<const float> samples, double sampleRate);
  // How soon the device needs more sound, so that a wait wakes in time to run the ticks
  // that make it; -1 while nothing is heard, when the device may run dry.
  std::int64_t nsUntilHungry() const;

 private:
  bool open();
  std::uint32_t bytesOfMs(int ms) const;

  bool unavailable_ = false;
  bool subsystemStarted_ = false;
  SDL_AudioDeviceID device_ = 0;
  SDL_AudioSpec spec_{};
  std::unique_ptr<Resampler> resampler_;
  std::vector<std::uint8_t> lead_;
  int silentMs_ = 0;  // of sound since the last audible sample
};

}  // namespace host
