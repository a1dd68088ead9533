#include "sound/synthesis.h"

#include <SDL_audio.h>

#include <cmath>
#include <numbers>
#include <span>

#include "platform/machine/machine.h"

namespace sound {
namespace {

namespace port = machine::port;

// Periods longer than the driver's slowest sample period are ticks of the BIOS rate: the
// driver is disabled or gone, and no sample comes.
constexpr std::uint64_t kLongestSamplePeriod = 255;
constexpr float kGain = 0.9f;
constexpr double kBaselineCutoffHz = 20.0;
constexpr int kChunksPerSecond = 200;  // 5 ms of sound at a time to the host

}  // namespace

void SoundSynthesis::Source::noteSample(std::uint64_t clock) {
  if (sampled && clock == lastSampleClock) return;
  hasSampleBefore = sampled;
  sampleBefore = lastSampleClock;
  lastSampleClock = clock;
  sampled = true;
}

bool SoundSynthesis::Source::sampledIn(std::uint64_t start, std::uint64_t end) const {
  if (!sampled) return false;
  if (lastSampleClock < end) return lastSampleClock >= start;
  // The latest sample was written at `end` itself, by the tick that ends the period.
  return hasSampleBefore && sampleBefore >= start && sampleBefore < end;
}

float SoundSynthesis::Source::heard(bool sampledNow, float level, float follow) {
  if (sampledNow) {
    // A source that starts again starts where it left off: no step, no click.
    if (!sounding) baseline += level - held;
    held = level;
  }
  sounding = sampledNow;
  // Between samples the level holds and fades out with the constant part.
  baseline += follow * (held - baseline);
  return held - baseline;
}

SoundSynthesis::SoundSynthesis(machine::Machine& machine)
    : machine_(machine),
      speakerConnected_((machine.ports().speakerControl() & 0x03) == 0x03),
      converterLevel_(machine.ports().printerData()),
      integratedTo_(machine.clock()) {}

SoundSynthesis::~SoundSynthesis() {
  if (stream_) SDL_FreeAudioStream(stream_);
}

void SoundSynthesis::portWritten(std::uint16_t number, std::uint8_t value, std::uint64_t clock) {
  switch (number) {
    case port::PicCommand:
      if (value == 0x20) endPeriod(clock);
      return;
    case port::SpeakerControl:
      integrateTo(clock);
      speakerConnected_ = (value & 0x03) == 0x03;
      return;
    case port::PitCounter2: {
      const machine::PitChannel& channel = machine_.ports().pit().channel(2);
      if (channel.expectHighByte || channel.mode != 0) return;  // no one-shot count loaded
      integrateTo(clock);
      lowFrom_ = clock;
      lowUntil_ = clock + channel.period();
      // A count as long as the sample period holds the output low through the tick: no
      // sample, as when the driver primes channel 2 at install.
      if (speakerConnected_ && channel.period() < streamPeriod_) speaker_.noteSample(clock);
      return;
    }
    case port::PrinterData:
      integrateTo(clock);
      converterLevel_ = value;
      converter_.noteSample(clock);
      return;
    default:
      return;  // the timer's rate shows in the ticks themselves
  }
}

void SoundSynthesis::integrateTo(std::uint64_t clock) {
  if (clock <= integratedTo_) return;
  if (speakerConnected_) {
    const std::uint64_t from = std::max(integratedTo_, lowFrom_);
    const std::uint64_t to = std::min(clock, lowUntil_);
    if (to > from) speaker_.area += to - from;
  }
  converter_.area += std::uint64_t{converterLevel_} * (clock - integratedTo_);
  integratedTo_ = clock;
}

void SoundSynthesis::endPeriod(std::uint64_t clock) {
  integrateTo(clock);
  const std::uint64_t length = clock - periodStart_;
  if (started_ && length > 0 && length <= kLongestSamplePeriod) {
    useStream(static_cast<std::uint32_t>(length));
    const float speakerLevel = static_cast<float>(speaker_.area) / static_cast<float>(length);
    const float converterLevel = static_cast<float>(converter_.area) / static_cast<float>(length * 255);
    emit(speaker_.heard(speaker_.sampledIn(periodStart_, clock), speakerLevel, follow_) +
         converter_.heard(converter_.sampledIn(periodStart_, clock), converterLevel, follow_));
  } else if (started_ && streamPeriod_ != 0) {
    // Silence at the last sample rate, so that the sound keeps time with the clock.
    for (carriedClocks_ += length; carriedClocks_ >= streamPeriod_; carriedClocks_ -= streamPeriod_)
      emit(speaker_.heard(false, 0, follow_) + converter_.heard(false, 0, follow_));
  }
  started_ = true;
  speaker_.area = converter_.area = 0;
  periodStart_ = clock;
}

void SoundSynthesis::useStream(std::uint32_t period) {
  if (period == streamPeriod_) return;
  if (stream_) {
    // The rate changes only at a new clip's first tick, after the last one has ended.
    sendToHost();
    SDL_AudioStreamFlush(stream_);
    drainStream();
    SDL_FreeAudioStream(stream_);
  }
  const int rate = static_cast<int>((machine::kPitClockHz + period / 2) / period);
  stream_ = SDL_NewAudioStream(AUDIO_F32SYS, 1, rate, AUDIO_S16SYS, 1, kOutputRate);
  streamPeriod_ = period;
  carriedClocks_ = 0;
  follow_ = static_cast<float>(1.0 - std::exp(-2.0 * std::numbers::pi * kBaselineCutoffHz / rate));
  pending_.clear();
  pending_.reserve(static_cast<std::size_t>(rate / kChunksPerSecond + 1));
}

void SoundSynthesis::emit(float value) {
  pending_.push_back(value * kGain);
  if (pending_.size() * kChunksPerSecond * streamPeriod_ >= machine::kPitClockHz) sendToHost();
}

void SoundSynthesis::sendToHost() {
  if (pending_.empty()) return;
  if (stream_) SDL_AudioStreamPut(stream_, pending_.data(), static_cast<int>(pending_.size() * sizeof(float)));
  pending_.clear();
  drainStream();
}

void SoundSynthesis::drainStream() {
  if (!stream_) return;
  const int available = SDL_AudioStreamAvailable(stream_);
  if (available <= 0) return;
  output_.resize(static_cast<std::size_t>(available) / sizeof(std::int16_t));
  const int got = SDL_AudioStreamGet(stream_, output_.data(), available);
  if (got <= 0) return;
  machine_.host().queueAudio(std::span(output_.data(), static_cast<std::size_t>(got) / sizeof(std::int16_t)),
                             kOutputRate);
}

void SoundSynthesis::finish() {
  sendToHost();
  if (!stream_) return;
  SDL_AudioStreamFlush(stream_);
  drainStream();
}

}  // namespace sound
