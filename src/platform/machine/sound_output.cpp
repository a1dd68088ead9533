#include "platform/machine/sound_output.h"

#include <cmath>
#include <numbers>
#include <span>

#include "platform/machine/machine.h"

namespace machine {
namespace {

// Periods longer than the driver's slowest sample period are ticks of the BIOS rate: the
// driver is disabled or gone, and no sample comes.
constexpr std::uint64_t kLongestSamplePeriod = 255;
constexpr float kGain = 0.9f;
constexpr double kBaselineCutoffHz = 20.0;
constexpr int kChunksPerSecond = 200;  // 5 ms of sound at a time to the host
constexpr std::uint8_t kEndOfInterrupt = 0x20;

}  // namespace

void SoundOutput::portWritten(std::uint16_t number, std::uint8_t value, std::uint64_t clock) {
  switch (number) {
    case port::PicCommand:
      if (value == kEndOfInterrupt) endPeriod(clock);
      return;
    case port::SpeakerControl:
      speaker_.controlWritten(value, clock);
      return;
    case port::PitCounter2:
      speaker_.countWritten(machine_.ports().pit().channel(2), clock, samplePeriod_);
      return;
    case port::PrinterData:
      converter_.written(value, clock);
      return;
    default:
      return;  // the timer's rate shows in the ticks themselves
  }
}

void SoundOutput::endPeriod(std::uint64_t clock) {
  const std::uint64_t length = clock - periodStart_;
  if (started_ && length > 0 && length <= kLongestSamplePeriod) {
    useSamplePeriod(static_cast<std::uint32_t>(length));
    const float speaker = speaker_.periodEnded(periodStart_, clock, follow_);
    const float converter = converter_.periodEnded(periodStart_, clock, follow_);
    emit(speaker + converter);
  } else {
    speaker_.periodSkipped(clock);
    converter_.periodSkipped(clock);
    if (started_ && samplePeriod_ != 0) {
      for (carriedClocks_ += length; carriedClocks_ >= samplePeriod_; carriedClocks_ -= samplePeriod_)
        emit(speaker_.silence(follow_) + converter_.silence(follow_));
    }
  }
  started_ = true;
  periodStart_ = clock;
}

bool SoundOutput::silentPeriodAhead(std::uint64_t period) const {
  return started_ && period == samplePeriod_ && !speaker_.sampledSince(periodStart_) &&
         !converter_.sampledSince(periodStart_);
}

void SoundOutput::quietTicksEnded(std::uint64_t first, std::uint64_t period, std::uint64_t count) {
  std::uint64_t tick = 0;
  for (; tick < count && !silentPeriodAhead(period); ++tick) endPeriod(first + tick * period);
  if (tick == count) return;
  // Past the devices' last samples every period sounds as silence, as endPeriod would find.
  for (; tick < count; ++tick) emit(speaker_.silence(follow_) + converter_.silence(follow_));
  periodStart_ = first + (count - 1) * period;
  speaker_.periodSkipped(periodStart_);
  converter_.periodSkipped(periodStart_);
}

void SoundOutput::useSamplePeriod(std::uint32_t period) {
  if (period == samplePeriod_) return;
  // The rate changes only at a new clip's first tick, after the last one has ended.
  flush();
  samplePeriod_ = period;
  carriedClocks_ = 0;
  const double rate = static_cast<double>(kPitClockHz) / period;
  follow_ = static_cast<float>(1.0 - std::exp(-2.0 * std::numbers::pi * kBaselineCutoffHz / rate));
  pending_.reserve(static_cast<std::size_t>(rate / kChunksPerSecond + 1));
}

void SoundOutput::emit(float value) {
  pending_.push_back(value * kGain);
  if (pending_.size() * kChunksPerSecond * samplePeriod_ >= kPitClockHz) flush();
}

void SoundOutput::flush() {
  if (pending_.empty()) return;
  if (HostInterface* host = machine_.attachedHost())
    host->queueAudio(pending_, static_cast<double>(kPitClockHz) / samplePeriod_);
  pending_.clear();
}

}  // namespace machine
