/*
 * Turns float samples into a mono 16-bit WAV stream on an OutputFile. The first samples open the
 * file and write a provisional header; later ones gather in a buffer that goes out in large
 * pieces. Finishing writes the rest, puts the real lengths in the header where the output can go
 * back, and commits. The first failure is reported and stops all later writing.
 */
#include "platform/host/wav_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace host {
namespace {

constexpr std::size_t kWriteBytes = 64 * 1024;
// The lengths of a stream that cannot be gone back to (a pipe): unknown, as players take it.
constexpr std::uint32_t kUnknownLength = 0xFFFFFFFF;

// Low byte first, as WAV wants: 44100 (0xAC44) in four bytes goes out as 44 AC 00 00.
void putLe(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>((value >> (8 * i)) & 0xFF));
}

void putText(std::vector<std::uint8_t>& out, const char* text) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(text[i]));
}

}  // namespace

WavWriter::WavWriter(std::string path, std::function<void(const std::string& why)> onFailure)
    : path_(std::move(path)), onFailure_(std::move(onFailure)) {}

// Both forms of the header are 44 bytes long, so the one finish() writes covers the first exactly
// and leaves the samples untouched.
std::vector<std::uint8_t> WavWriter::header() const {
  const bool known = finished_ && !file_->direct();
  const std::uint32_t dataBytes = known ? sampleCount_ * 2 : kUnknownLength;
  std::vector<std::uint8_t> out;
  putText(out, "RIFF");
  // This length counts what follows its own field: 100 samples are 200 data bytes, which gives 236
  // here.
  putLe(out, known ? 36 + dataBytes : kUnknownLength, 4);
  putText(out, "WAVE");
  putText(out, "fmt ");
  putLe(out, 16, 4);
  putLe(out, 1, 2);  // PCM
  putLe(out, 1, 2);  // mono
  putLe(out, static_cast<std::uint32_t>(sampleRate_), 4);
  putLe(out, static_cast<std::uint32_t>(sampleRate_) * 2, 4);
  putLe(out, 2, 2);
  putLe(out, 16, 2);
  putText(out, "data");
  putLe(out, dataBytes, 4);
  return out;
}

void WavWriter::fail() {
  if (failed_) return;
  failed_ = true;
  if (onFailure_) onFailure_(std::strerror(file_->error()));
}

void WavWriter::writeOut() {
  if (!failed_ && !file_->write(pending_)) fail();
  pending_.clear();
}

void WavWriter::append(std::span<const float> samples, int sampleRate) {
  // The file is made at the first sound, and is complete once finished.
  if (failed_ || finished_ || samples.empty()) return;
  if (!file_) {
    file_ = std::make_unique<OutputFile>(path_);
    sampleRate_ = sampleRate;
    if (!file_->open() || !file_->write(header())) return fail();
  }
  for (const float sample : samples) {
    // Clamping keeps a loud sample from wrapping: 1.5 is stored as 32767.
    const auto value = static_cast<std::int16_t>(std::lrint(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
    putLe(pending_, static_cast<std::uint16_t>(value), 2);
  }
  sampleCount_ += static_cast<std::uint32_t>(samples.size());
  if (pending_.size() >= kWriteBytes) writeOut();
}

void WavWriter::finish() {
  if (finished_) return;
  // Set before header() is called again, which gives real lengths only once this is true.
  finished_ = true;
  if (!file_ || failed_) return;
  writeOut();
  if (failed_) return;
  // Back to the header for the lengths, where the output can go back.
  if (!file_->direct() && (!file_->seek(0, SEEK_SET, nullptr) || !file_->write(header()))) return fail();
  if (!file_->commit()) fail();
}

}  // namespace host
