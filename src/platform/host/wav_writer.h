#pragma once
// Mono 16-bit PCM WAV output of the headless host (TEV_AUDIO_OUT).

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>

namespace host {

class WavWriter {
 public:
  explicit WavWriter(std::string path) : path_(std::move(path)) {}
  ~WavWriter() { finish(); }
  WavWriter(const WavWriter&) = delete;
  WavWriter& operator=(const WavWriter&) = delete;

  // Samples from -1 to 1. The first call fixes the file's rate; later samples are taken
  // at it.
  void append(std::span<const float> samples, int sampleRate);
  // Writes the header with the final length; the file is complete from then on.
  void finish();

 private:
  void writeHeader();

  std::string path_;
  std::FILE* file_ = nullptr;
  int sampleRate_ = 0;
  std::uint32_t sampleCount_ = 0;
  bool failed_ = false;
  bool finished_ = false;
};

}  // namespace host
