#pragma once
// Mono 16-bit PCM WAV output of the headless host (TEV_AUDIO_OUT), replacing the file before
// it only when whole (see OutputFile).

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/host/output_file.h"

namespace host {

class WavWriter {
 public:
  // `onFailure` hears why, once, when the file cannot be written.
  WavWriter(std::string path, std::function<void(const std::string& why)> onFailure = {});
  ~WavWriter() { finish(); }
  WavWriter(const WavWriter&) = delete;
  WavWriter& operator=(const WavWriter&) = delete;

  // Samples from -1 to 1. The first call fixes the file's rate; later samples are taken
  // at it.
  void append(std::span<const float> samples, int sampleRate);
  // Writes the header with the final length; the file is complete from then on.
  void finish();

 private:
  std::vector<std::uint8_t> header() const;
  void writeOut();
  void fail();

  std::string path_;
  std::function<void(const std::string&)> onFailure_;
  std::unique_ptr<OutputFile> file_;
  std::vector<std::uint8_t> pending_;  // samples not yet written
  int sampleRate_ = 0;
  std::uint32_t sampleCount_ = 0;
  bool failed_ = false;
  bool finished_ = false;
};

}  // namespace host
