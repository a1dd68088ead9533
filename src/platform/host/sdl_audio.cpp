#include "platform/host/sdl_audio.h"

#include <alsa/asoundlib.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>

#include "platform/host/sdl_real_time.h"

namespace host {
namespace {

constexpr std::int64_t kNsPerMs = 1'000'000;
// Quieter than this is silence (-80 dB).
constexpr float kAudible = 1e-4f;
// Silence after a sound is still queued this long, so that the end of the sound is heard;
// then the device runs dry and waits need not wake for it.
constexpr int kSilenceQueuedMs = 100;
// Once that has played, the device runs this much longer for a sound to follow.
constexpr std::int64_t kRunInSilenceNs = 1000 * kNsPerMs;
// The queue is topped up once it holds less than the device's next fill and a margin, but
// no sooner than an interval after sound was last queued.
constexpr std::int64_t kRefillMarginNs = 10 * kNsPerMs;
constexpr std::int64_t kRefillIntervalNs = 20 * kNsPerMs;

// ALSA tells each step of a failed open on standard error itself; SDL gets the reason anyway.
void quietAlsa(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

SdlAudio::~SdlAudio() {
  rest(false);  // a device held locked would hold its closing up for ever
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
  wanted.samples = kDeviceFrames;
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

// The feeding thread waits for the lock without waking; let go, it takes the queue up again.
void SdlAudio::rest(bool resting) {
  if (!device_ || resting == resting_) return;
  if (resting)
    SDL_LockAudioDevice(device_);
  else
    SDL_UnlockAudioDevice(device_);
  resting_ = resting;
  restAtNs_ = -1;
}

std::uint32_t SdlAudio::bytesOfMs(int ms) const {
  const std::uint32_t frame = SDL_AUDIO_BITSIZE(spec_.format) / 8 * spec_.channels;
  return static_cast<std::uint32_t>(spec_.freq) * static_cast<std::uint32_t>(ms) / 1000 * frame;
}

std::int64_t SdlAudio::queuedNs() const {
  const std::uint32_t frame = SDL_AUDIO_BITSIZE(spec_.format) / 8 * spec_.channels;
  return std::int64_t{SDL_GetQueuedAudioSize(device_)} / frame * 1'000'000'000 / spec_.freq;
}

void SdlAudio::queue(std::span<const float> samples, double sampleRate) {
  if (samples.empty() || sampleRate <= 0 || unavailable_) return;
  // Long silence is neither converted nor queued: the converter holds only silence by then.
  const bool audible =
      std::any_of(samples.begin(), samples.end(), [](float sample) { return std::fabs(sample) >= kAudible; });
  const int ms = static_cast<int>(static_cast<double>(samples.size()) * 1000 / sampleRate) + 1;
  if (audible) {
    silentMs_ = 0;
  } else {
    if (silentMs_ >= kSilenceQueuedMs) return;
    silentMs_ += ms;
  }
  if (!device_ && !open()) {
    unavailable_ = true;
    std::fprintf(stderr, "%s: sound is off: %s\n", program_invocation_short_name, SDL_GetError());
    return;
  }
  rest(false);
  const std::span<const float> converted = resampler_->convert(samples, sampleRate);
  lastQueueNs_ = monotonicNs();
  restAtNs_ = silentMs_ >= kSilenceQueuedMs ? lastQueueNs_ + queuedNs() + kRunInSilenceNs : -1;
  if (converted.empty()) return;

  std::uint32_t queued = SDL_GetQueuedAudioSize(device_);
  // Far behind the sound after a stall: it starts again from here.
  if (queued > bytesOfMs(kMostQueuedMs)) {
    SDL_ClearQueuedAudio(device_);
    queued = 0;
  }
  // Dry, or starting: a little ahead of the device, what comes now included.
  if (queued == 0 && converted.size_bytes() < lead_.size())
    SDL_QueueAudio(device_, lead_.data(), static_cast<std::uint32_t>(lead_.size() - converted.size_bytes()));
  SDL_QueueAudio(device_, converted.data(), static_cast<std::uint32_t>(converted.size_bytes()));
}

std::int64_t SdlAudio::nsUntilWork() const {
  if (!device_ || resting_) return -1;
  const std::int64_t now = monotonicNs();
  if (restAtNs_ >= 0) return std::max<std::int64_t>(restAtNs_ - now, 0);
  if (silentMs_ >= kSilenceQueuedMs) return -1;
  // More is needed before the queue falls below the device's next fill and a margin, but a
  // refill brings a few pieces of sound at once, so that the host wakes about 50 times a
  // second for it, not at every piece.
  const std::int64_t low = std::int64_t{spec_.samples} * 1'000'000'000 / spec_.freq + kRefillMarginNs;
  const std::int64_t hungry = queuedNs() - low;
  const std::int64_t nextRefill = lastQueueNs_ + kRefillIntervalNs - now;
  return std::max<std::int64_t>(std::max(hungry, nextRefill), 0);
}

void SdlAudio::serve() {
  if (resting_ || restAtNs_ < 0 || monotonicNs() < restAtNs_) return;
  if (const std::int64_t left = queuedNs(); left > 0) {
    restAtNs_ = monotonicNs() + left;
    return;
  }
  rest(true);
}

}  // namespace host
