#include "platform/host/wav_writer.h"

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

void WavWriter::append(std::span<const std::int16_t> samples, int sampleRate) {
  if (failed_) return;
  if (!file_) {
    file_ = std::fopen(path_.c_str(), "wb");
    if (!file_) {
      failed_ = true;
      return;
    }
    sampleRate_ = sampleRate;
    writeHeader();
  }
  for (const std::int16_t sample : samples) putLe(file_, static_cast<std::uint16_t>(sample), 2);
  sampleCount_ += static_cast<std::uint32_t>(samples.size());
}

void WavWriter::finish() {
  if (!file_) return;
  writeHeader();
  std::fclose(file_);
  file_ = nullptr;
}

}  // namespace host
