#pragma once
// What a render writes of the resting screens: each as OUT/NAME_NNNN.png (NNNN its record),
// all of them into the animation OUT/NAME.gif and, when asked, into the video OUT/NAME.webm
// or .mp4 with the replay's sound. The animation and the video show each screen as long as
// the replay shows it, or as the flight's clock 2 runs to the next record where that is
// longer (an incident without clips replays faster than it flew) and no jump of more than a
// minute, divided by the speed.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "common/progress_line.h"
#include "render/gif_animation.h"
#include "render/replay_frames.h"
#include "render/video_file.h"

namespace tevkit::render {

class FrameFiles : public FrameSink {
 public:
  struct Plan {
    std::filesystem::path folder;
    std::string name;
    int lastRecord;                     // of the range
    std::vector<double> flightSeconds;  // clock 2 at each record; empty without clocks
    double speed = 1;
    std::optional<VideoFile::Kind> video;
  };
  explicit FrameFiles(Plan plan) : plan_(std::move(plan)) {}

  std::filesystem::path framePath(int record) const;
  std::filesystem::path animationPath() const;
  std::filesystem::path videoPath() const;  // empty without a video
  // The animation and the video made, before the replay.
  bool open();

  bool frame(const RestingScreen& screen) override;
  void end(std::uint64_t clock) override;
  void sound(std::span<const float> samples) override;

  // The animation and the video completed once the replay has ended.
  bool finish();
  void endProgress() { progress_.clear(); }
  int frames() const { return frames_; }
  // Seconds on the animation's time line at its end.
  double length() const { return at_; }
  // A line for each frame written: its file, record and time into the replay.
  const std::string& told() const { return told_; }
  const std::string& error() const { return error_; }

 private:
  bool withSound() const { return plan_.video && plan_.speed == 1; }

  Plan plan_;
  GifAnimation animation_;
  VideoFile video_;
  ProgressLine progress_;
  std::string error_;
  std::string told_;
  int frames_ = 0;
  double at_ = 0;        // where the newest screen starts on the time line, in seconds
  double replayAt_ = 0;  // and where it rested in the replay
  double flightAt_ = 0;  // its record's clock 2
  bool ended_ = false;
};

}  // namespace tevkit::render
