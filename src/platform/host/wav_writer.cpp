#include "platform/host/wav_writer.h"

#include <algorithm>
#include <cmath>

namespace host {
namespace {

void putLe(std::FILE* file, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) std::fputc(static_cast<int>((value >> (8 * i)) & 0xFF), file);
}

}  // namespace

void WavWriter::writeHeader() {
  const std::uint32_t dataBytes = sampleCount_ * 2;
  std::fseek(file_, 0, SEEK_SET);
  std::fputs("RIFF", file_);
  putLe(file_, 36 + dataBytes, 4);
  std::fputs("WAVEfmt ", file_);
  putLe(file_, 16, 4);
  putLe(file_, 1, 2);  // PCM
  putLe(file_, 1, 2);  // mono
  putLe(file_, static_cast<std::uint32_t>(sampleRate_), 4);
  putLe(file_, static_cast<std::uint32_t>(sampleRate_) * 2, 4);
  putLe(file_, 2, 2);
  putLe(file_, 16, 2);
  std::fputs("data", file_);
  putLe(file_, dataBytes, 4);
  std::fseek(file_, 0, SEEK_END);
}

void WavWriter::append(std::span<const float> samples, int sampleRate) {
  // The file is made at the first sound, and is complete once finished.
  if (failed_ || finished_ || samples.empty()) return;
  if (!file_) {
    file_ = std::fopen(path_.c_str(), "wb");
    if (!file_) {
      failed_ = true;
      return;
    }
    sampleRate_ = sampleRate;
    writeHeader();
  }
  for (const float sample : samples) {
    const auto value = static_cast<std::int16_t>(std::lrint(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
    putLe(file_, static_cast<std::uint16_t>(value), 2);
  }
  sampleCount_ += static_cast<std::uint32_t>(samples.size());
}

void WavWriter::finish() {
  finished_ = true;
  if (!file_) return;
  writeHeader();
  std::fclose(file_);
  file_ = nullptr;
}

}  // namespace host
