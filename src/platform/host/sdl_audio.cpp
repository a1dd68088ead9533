#include "platform/host/sdl_audio.h"

#include <cstdlib>

namespace host {

SdlAudio::~SdlAudio() {
  if (stream_) SDL_FreeAudioStream(stream_);
  if (device_) SDL_CloseAudioDevice(device_);
  if (subsystemStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  subsystemStarted_ = true;
  // The run may end by exit() from any service point; the device is closed on the way out.
  std::atexit(SDL_Quit);
  SDL_AudioSpec wanted{};
  wanted.freq = 48000;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  wanted.samples = 512;
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &spec_, SDL_AUDIO_ALLOW_ANY_CHANGE);
  if (device_ == 0) return false;
  lead_.assign(bytesOfMs(kLeadMs), spec_.silence);
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

bool SdlAudio::useRate(int sampleRate) {
  if (stream_ && sampleRate == streamRate_) return true;
  if (stream_) SDL_FreeAudioStream(stream_);
  stream_ = SDL_NewAudioStream(AUDIO_S16SYS, 1, sampleRate, spec_.format, spec_.channels, spec_.freq);
  streamRate_ = sampleRate;
  return stream_ != nullptr;
}

std::uint32_t SdlAudio::bytesOfMs(int ms) const {
  const std::uint32_t frame = SDL_AUDIO_BITSIZE(spec_.format) / 8 * spec_.channels;
  return static_cast<std::uint32_t>(spec_.freq) * static_cast<std::uint32_t>(ms) / 1000 * frame;
}

void SdlAudio::queue(std::span<const std::int16_t> samples, int sampleRate) {
  if (samples.empty() || sampleRate <= 0 || unavailable_) return;
  if (!device_ && !open()) {
    unavailable_ = true;
    return;
  }
  if (!useRate(sampleRate)) return;
  if (SDL_AudioStreamPut(stream_, samples.data(), static_cast<int>(samples.size_bytes())) != 0) return;
  const int available = SDL_AudioStreamAvailable(stream_);
  if (available <= 0) return;
  converted_.resize(static_cast<std::size_t>(available));
  const int got = SDL_AudioStreamGet(stream_, converted_.data(), available);
  if (got <= 0) return;

  const std::uint32_t queued = SDL_GetQueuedAudioSize(device_);
  if (queued > bytesOfMs(kMostQueuedMs)) SDL_ClearQueuedAudio(device_);
  // The device ran dry (or starts): begin again a little ahead of it.
  if (queued == 0 || queued > bytesOfMs(kMostQueuedMs))
    SDL_QueueAudio(device_, lead_.data(), static_cast<std::uint32_t>(lead_.size()));
  SDL_QueueAudio(device_, converted_.data(), static_cast<std::uint32_t>(got));
}

}  // namespace host
