#pragma once
// A video of replay screens with the incident's sound, for a briefing slide: WebM (VP8 and
// Opus) or MP4 (H.264 and AAC) through FFmpeg's libraries, the screen scaled to 4:3 (640 x
// 480) as the window shows it. Each screen is one frame shown until the next, so a still
// screen costs nothing; the file replaces its target only when finished.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

#include "platform/machine/video.h"

namespace tevkit::render {

inline constexpr int kVideoSoundRate = 48000;

class VideoFile {
 public:
  enum class Kind { WebM, Mp4 };

  VideoFile();
  ~VideoFile();
  VideoFile(const VideoFile&) = delete;
  VideoFile& operator=(const VideoFile&) = delete;

  bool open(const std::filesystem::path& path, Kind kind, bool withSound, std::string* error);
  // The screen shown from `seconds` on, later than the screen before.
  bool addScreen(const machine::Page& page, double seconds);
  // Mono samples at kVideoSoundRate, following those before.
  bool addSound(std::span<const float> samples);
  // The last screen ends at `seconds`; the file is complete.
  bool finish(double seconds, std::string* error);

 private:
  struct Encoding;
  std::unique_ptr<Encoding> encoding_;
};

}  // namespace tevkit::render
