/*
 * Writes each resting screen as a PNG and hands the same screen to the GIF and, when planned, to
 * the video. The two share one time line, at_, which frame() moves on by the time the previous
 * screen was shown and end() by the time of the last. open() has to come first, then the replay's
 * calls of frame(), sound() and end(), then finish(). A step that fails leaves its reason in
 * error_, and finish() completes nothing while one stands there.
 */
#include "render/frame_files.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "common/files.h"
#include "common/png_image.h"
#include "platform/machine/timer.h"

namespace tevkit::render {
namespace {

namespace fs = std::filesystem;

// Clock 2 jumping further than this from one record to the next is a cut in the recording,
// not a time to watch one screen for (and a damaged clock may jump days).
constexpr double kLongestFlightStep = 60;

double secondsOf(std::uint64_t clock) { return static_cast<double>(clock) / machine::kPitClockHz; }
// The cast drops the fraction of a clock.
std::uint64_t clockOf(double seconds) { return static_cast<std::uint64_t>(seconds * machine::kPitClockHz); }

}  // namespace

fs::path FrameFiles::framePath(int record) const {
  char number[16];
  // Four digits at least, more when needed: record 7 gives _0007.png, record 12345 gives
  // _12345.png.
  std::snprintf(number, sizeof number, "_%04d.png", record);
  return plan_.folder / (plan_.name + number);
}

fs::path FrameFiles::animationPath() const { return plan_.folder / (plan_.name + ".gif"); }

fs::path FrameFiles::videoPath() const {
  if (!plan_.video) return {};
  return plan_.folder / (plan_.name + (*plan_.video == VideoFile::Kind::WebM ? ".webm" : ".mp4"));
}

bool FrameFiles::open() {
  if (!animation_.open(animationPath(), &error_)) return false;
  if (plan_.video && !video_.open(videoPath(), *plan_.video, withSound(), &error_)) {
    error_ = videoPath().filename().string() + ": " + error_;
    return false;
  }
  return true;
}

bool FrameFiles::frame(const RestingScreen& screen) {
  const fs::path path = framePath(screen.record);
  if (!writeFile(path,
                 encodePng(machine::kScreenWidth, machine::kScreenHeight, &screen.page[0][0], machine::kScreenWidth))) {
    // Taken before anything else runs, since building the message may itself change errno.
    const int cause = errno;
    error_ = "cannot write " + path.string() + ": " + whyNotWritten(path, cause);
    return false;
  }
  const double replayAt = secondsOf(screen.clock);
  // Indexed by the record's number in the whole incident, so a list that is not empty needs an
  // entry for each record up to the last one rendered.
  const double flightAt = plan_.flightSeconds.empty() ? 0 : plan_.flightSeconds[screen.record];
  if (frames_ > 0) {
    const double replayed = replayAt - replayAt_;
    const double flown = flightAt - flightAt_;
    // With 0.5 s replayed, 4 s flown shows the screen for 4 s, while 90 s flown is a cut and
    // leaves 0.5 s. A clock 2 that runs backwards also leaves the replayed time, by the max.
    const double shown = flown <= kLongestFlightStep ? std::max(replayed, flown) : replayed;
    // The sound goes on as the replay made it; where the screen stays longer, silence.
    if (withSound() && shown > replayed) {
      // Silence goes out in pieces of at most a second, so that a long gap needs no long buffer:
      // 2.5 s are two full pieces and a half one. It has to be added before the new screen, as it
      // belongs to the time of the older one.
      const std::vector<float> second(kSoundRate, 0.0f);
      for (auto left = static_cast<std::size_t>((shown - replayed) * kSoundRate); left > 0;) {
        const std::size_t now = std::min(left, second.size());
        video_.addSound({second.data(), now});
        left -= now;
      }
    }
    at_ += shown / plan_.speed;
  }
  replayAt_ = replayAt;
  flightAt_ = flightAt;
  // The animation counts in timer clocks, the video in seconds; both come from the same at_.
  if (!animation_.add(screen.page, clockOf(at_))) {
    error_ = "cannot write " + animationPath().string();
    return false;
  }
  if (plan_.video && !video_.addScreen(screen.page, at_)) {
    error_ = "cannot write " + videoPath().string();
    return false;
  }
  char line[96];
  std::snprintf(line, sizeof line, "%s  record %d at %.1f ms\n", path.filename().c_str(), screen.record,
                replayAt * 1000.0);
  told_ += line;
  ++frames_;
  progress_.show("tevkit render: record " + std::to_string(screen.record) + " of " + std::to_string(plan_.lastRecord) +
                 ", " + std::to_string(frames_) + " frames");
  return true;
}

void FrameFiles::end(std::uint64_t clock) {
  // The last screen has no next record to measure clock 2 against, so only its replayed time
  // counts. ended_ keeps a second call from adding that time again.
  if (frames_ > 0 && !ended_) at_ += std::max(0.0, secondsOf(clock) - replayAt_) / plan_.speed;
  ended_ = true;
  progress_.clear();
}

// Samples that come after end() are dropped too, because the length of the time line is settled by
// then.
void FrameFiles::sound(std::span<const float> samples) {
  // From the first screen on, which starts the video.
  if (withSound() && frames_ > 0 && !ended_) video_.addSound(samples);
}

bool FrameFiles::finish() {
  // After a failed frame the animation is left uncompleted, so it does not replace an older file
  // of its name.
  if (!error_.empty()) return false;
  if (!animation_.finish(clockOf(at_), &error_)) return false;
  if (plan_.video && !video_.finish(at_, &error_)) {
    error_ = videoPath().filename().string() + ": " + error_;
    return false;
  }
  return true;
}

}  // namespace tevkit::render
