#pragma once
// An animated GIF of replay screens for slides: the EGA palette, each screen shown for the
// time the replay showed it and looping. Screens that would show for less than the 2
// hundredths of a second that viewers keep to are left out and their time given to the
// next, so that the animation keeps the replay's pace. Each screen is written as the
// rectangle in which it differs from the one before.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/host/output_file.h"
#include "platform/machine/video.h"

struct GifFileType;

namespace tevkit::render {

class GifAnimation {
 public:
  // The screen is scaled to 4:3 (640 x 480, rows repeated) as the window shows it, so that
  // the dials are round.
  static constexpr int kWidth = machine::kScreenWidth, kHeight = 480;

  GifAnimation() = default;
  ~GifAnimation();
  GifAnimation(const GifAnimation&) = delete;
  GifAnimation& operator=(const GifAnimation&) = delete;

  // The file replaces `path` only when finish() completes it.
  bool open(const std::filesystem::path& path, std::string* error);
  // The screen shown from this clock (timer clocks) on.
  bool add(const machine::Page& page, std::uint64_t clock);
  // The last screen ends at this clock; the file is complete.
  bool finish(std::uint64_t clock, std::string* error);

 private:
  bool writePending(int delay);
  static int writeOut(GifFileType* file, const std::uint8_t* bytes, int count);
  std::string failure(int code) const;

  std::unique_ptr<host::OutputFile> output_;
  GifFileType* file_ = nullptr;
  std::vector<std::uint8_t> pending_, shown_;  // scaled screens: waiting for their time, last written
  bool havePending_ = false;
  std::uint64_t pendingSince_ = 0;  // hundredths of a second, on the animation's time line
  bool failed_ = false;
};

}  // namespace tevkit::render
