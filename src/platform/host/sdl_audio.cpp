#include "platform/host/sdl_audio.h"

#include <alsa/asoundlib.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>

namespace host {
namespace {

// Quieter than this is silence (-80 dB).
constexpr float kAudible = 1e-4f;
// Silence after a sound is still queued this long, so that the end of the sound is heard;
// then the device runs dry and waits need not wake for it.
constexpr int kSilenceQueuedMs = 100;
// The queue is topped up before it holds less than this.
constexpr int kRefillMs = 10;

// ALSA tells each step of a failed open on standard error itself; SDL gets the reason anyway.
void quietAlsa(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

SdlAudio::~SdlAudio() {
  if (device_) SDL_CloseAudioDevice(device_);
  if (subsystemStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::open() {
  snd_lib_error_set_handler(quietAlsa);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  subsystemStarted_ = true;
  SDL_AudioSpec wanted{};
  wanted.freq = 48000;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = 1;
  wanted.samples = 512;
  // The device's own rate is taken, so that only our resampler changes the rate; SDL
  // converts the format and channels.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &spec_, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device_ == 0) {
    // Without a device the subsystem would only keep a thread looking for one.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystemStarted_ = false;
    return false;
  }
  resampler_ = std::make_unique<Resampler>(spec_.freq);
  lead_.assign(bytesOfMs(kLeadMs), spec_.silence);
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

std::uint32_t SdlAudio::bytesOfMs(int ms) const {
  const std::uint32_t frame = SDL_AUDIO_BITSIZE(spec_.format) / 8 * spec_.channels;
  return static_cast<std::uint32_t>(spec_.freq) * static_cast<std::uint32_t>(ms) / 1000 * frame;
}

void SdlAudio::queue(std::span<const float> samples, double sampleRate) {
  if (samples.empty() || sampleRate <= 0 || unavailable_) return;
  if (!device_ && !open()) {
    unavailable_ = true;
    std::fprintf(stderr, "%s: sound is off: %s\n", program_invocation_short_name, SDL_GetError());
    return;
  }
  // Long silence is neither converted nor queued: the converter holds only silence by then.
  const bool audible =
      std::any_of(samples.begin(), samples.end(), [](float sample) { return std::fabs(sample) >= kAudible; });
  if (audible) {
    silentMs_ = 0;
  } else {
    if (silentMs_ >= kSilenceQueuedMs) return;
    silentMs_ += static_cast<int>(static_cast<double>(samples.size()) * 1000 / sampleRate) + 1;
  }
  const std::span<const float> converted = resampler_->convert(samples, sampleRate);
  if (converted.empty()) return;

  const std::uint32_t queued = SDL_GetQueuedAudioSize(device_);
  if (queued > bytesOfMs(kMostQueuedMs)) SDL_ClearQueuedAudio(device_);
  // The device ran dry (or starts): begin again a little ahead of it.
  if (queued == 0 || queued > bytesOfMs(kMostQueuedMs))
    SDL_QueueAudio(device_, lead_.data(), static_cast<std::uint32_t>(lead_.size()));
  SDL_QueueAudio(device_, converted.data(), static_cast<std::uint32_t>(converted.size_bytes()));
}

std::int64_t SdlAudio::nsUntilHungry() const {
  if (!device_ || silentMs_ >= kSilenceQueuedMs) return -1;
  const std::uint32_t queued = SDL_GetQueuedAudioSize(device_);
  const std::uint32_t frame = SDL_AUDIO_BITSIZE(spec_.format) / 8 * spec_.channels;
  const std::int64_t queuedNs = std::int64_t{queued} / frame * 1'000'000'000 / spec_.freq;
  return std::max<std::int64_t>(queuedNs - std::int64_t{kRefillMs} * 1'000'000, 0);
}

}  // namespace host
