#pragma once
// Sound through SDL audio: the machine's samples, resampled to the device's rate. The
// device is opened at the first sound; without one the machine runs silent and keeps its
// time, which never depended on the sound card, and says once on standard error that the
// sound is off and why. The sound library's own error printing is silenced.
//
// While nothing plays the device rests, so that the thread that feeds it does not wake:
// after a short silence has played out it is held locked (SDL's pause would still feed it
// silence, and closing it would start some drivers' output anew), and let go at the next
// sound, which is queued whole from its first sample.

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/host/resampler.h"

namespace host {

class SdlAudio {
 public:
  // The device's own buffer, which its thread fills once each time: about 21 ms.
  static constexpr int kDeviceFrames = 1024;
  // Sound is queued this far ahead, so that neither the device's next fill nor a program
  // drawing between two service points lets it run dry although the host is woken to make
  // more only every 20 ms or so; and never further than the most, so that a sound is heard
  // within 120 ms of its tick.
  static constexpr int kLeadMs = 70;
  static constexpr int kMostQueuedMs = 95;

  SdlAudio() = default;
  ~SdlAudio();
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  void queue(std::span<const float> samples, double sampleRate);
  // How soon the host is to serve the sound: to run the ticks that make more before the
  // queue runs low, or to rest the device once the silence has played out; -1 for neither.
  std::int64_t nsUntilWork() const;
  // Rests the device when its silence has played out.
  void serve();
  bool resting() const { return resting_; }

 private:
  bool open();
  void rest(bool resting);
  std::uint32_t bytesOfMs(int ms) const;
  std::int64_t queuedNs() const;

  bool unavailable_ = false;
  bool subsystemStarted_ = false;
  SDL_AudioDeviceID device_ = 0;
  bool resting_ = false;
  SDL_AudioSpec spec_{};
  std::unique_ptr<Resampler> resampler_;
  std::vector<std::uint8_t> lead_;
  int silentMs_ = 0;              // of sound since the last audible sample
  std::int64_t lastQueueNs_ = 0;  // when sound was last queued
  std::int64_t restAtNs_ = -1;    // once the silence after the last sound is queued
};

}  // namespace host
