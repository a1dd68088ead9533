// tevkit render: an incident replayed by the replay program itself, headless, to PNG frames
// of a range of its records and an animated GIF of them.
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "check/checks.h"
#include "commands.h"
#include "common/files.h"
#include "common/png_image.h"
#include "common/progress_line.h"
#include "formats/incident.h"
#include "platform/machine/timer.h"
#include "render/gif_animation.h"
#include "render/replay_frames.h"

namespace tevkit {
namespace {

namespace fs = std::filesystem;

// Each resting screen of the range as OUT/NAME_NNNN.png (NNNN the record) and into the
// animation OUT/NAME.gif.
class FrameFiles : public render::FrameSink {
 public:
  FrameFiles(fs::path folder, std::string name, int lastRecord)
      : folder_(std::move(folder)), name_(std::move(name)), lastRecord_(lastRecord) {}

  fs::path framePath(int record) const {
    char number[16];
    std::snprintf(number, sizeof number, "_%04d.png", record);
    return folder_ / (name_ + number);
  }
  fs::path animationPath() const { return folder_ / (name_ + ".gif"); }

  bool openAnimation() { return animation_.open(animationPath(), &error_); }

  bool frame(const render::RestingScreen& screen) override {
    const fs::path path = framePath(screen.record);
    if (!writeFile(path, encodePng(machine::kScreenWidth, machine::kScreenHeight, &screen.page[0][0],
                                   machine::kScreenWidth))) {
      const int cause = errno;
      error_ = "cannot write " + path.string() + ": " + whyNotWritten(path, cause);
      return false;
    }
    if (!animation_.add(screen.page, screen.clock)) {
      error_ = "cannot write " + animationPath().string();
      return false;
    }
    char line[96];
    std::snprintf(line, sizeof line, "%s  record %d at %.1f ms\n", path.filename().c_str(), screen.record,
                  static_cast<double>(screen.clock) * 1000.0 / machine::kPitClockHz);
    told_ += line;
    ++frames_;
    progress_.show("tevkit render: record " + std::to_string(screen.record) + " of " + std::to_string(lastRecord_) +
                   ", " + std::to_string(frames_) + " frames");
    return true;
  }

  void end(std::uint64_t clock) override {
    ended_ = clock;
    progress_.clear();
  }

  // The animation completed once the replay has ended.
  bool finish() {
    if (!error_.empty()) return false;
    return animation_.finish(ended_, &error_);
  }
  int frames() const { return frames_; }
  void endProgress() { progress_.clear(); }
  // A line for each frame written: its file, record and time into the replay.
  const std::string& told() const { return told_; }
  const std::string& error() const { return error_; }

 private:
  fs::path folder_;
  std::string name_;
  int lastRecord_;
  render::GifAnimation animation_;
  ProgressLine progress_;
  std::string error_;
  std::string told_;
  std::uint64_t ended_ = 0;
  int frames_ = 0;
};

bool anyThere(const std::vector<fs::path>& paths) {
  bool there = false;
  for (const fs::path& path : paths) {
    std::error_code error;
    if (fs::symlink_status(path, error).type() == fs::file_type::not_found) continue;
    std::fprintf(stderr, "tevkit: %s is there already (--force writes over it)\n", path.string().c_str());
    there = true;
  }
  return there;
}

// The replay reads its data from the current directory; the tool's own stays as it was.
class InDirectory {
 public:
  explicit InDirectory(const fs::path& directory) : before_(fs::current_path(error_)) {
    if (!error_) fs::current_path(directory, error_);
  }
  ~InDirectory() {
    std::error_code ignored;
    fs::current_path(before_, ignored);
  }
  InDirectory(const InDirectory&) = delete;
  InDirectory& operator=(const InDirectory&) = delete;
  bool entered() const { return !error_; }

 private:
  std::error_code error_;
  fs::path before_;
};

}  // namespace

int runRender(const Options& o) {
  if (o.arguments.size() != 2) return kUsage;
  std::error_code error;
  const fs::path incidentFile = fs::absolute(o.arguments[0], error);
  const fs::path folder = fs::absolute(o.arguments[1], error);
  std::string why;
  const auto bytes = readFile(incidentFile, &why);
  if (!bytes) {
    std::fprintf(stderr, "tevkit: %s: %s\n", o.arguments[0].c_str(), why.c_str());
    return kProblems;
  }
  Problems problems;
  incident::Incident model;
  if (!incident::readIncident(incidentFile.filename().string(), *bytes, model, problems) || !problems.empty() ||
      model.records.empty()) {
    std::fprintf(stderr, "tevkit: %s is not an incident file that can be replayed\n", o.arguments[0].c_str());
    problems.print(stderr, "  ");
    return kProblems;
  }
  const long last = static_cast<long>(model.records.size()) - 1;
  const long from = o.from.value_or(0), to = o.to.value_or(last);
  if (from < 0 || to > last || from > to) {
    std::fprintf(stderr, "tevkit: the records of %s are 0 to %ld; --from %ld --to %ld is not a range of them\n",
                 o.arguments[0].c_str(), last, from, to);
    return kUsage;
  }

  // The replay draws without a missing library, as tev does; slides without dials or pane
  // pictures are told before they are made.
  const check::DataDirectory data(incidentFile.parent_path());
  if (!data.find("tev.pdf"))
    std::fprintf(stderr, "tevkit: warning: there is no common library tev.pdf beside %s: the frames show no dials\n",
                 o.arguments[0].c_str());
  if (!data.find(model.name + ".pdf"))
    std::fprintf(stderr, "tevkit: warning: there is no library %s.pdf beside %s: the track panes show no pictures\n",
                 model.name.c_str(), o.arguments[0].c_str());

  FrameFiles files(folder, incidentFile.stem().string(), static_cast<int>(to));
  std::vector<fs::path> outputs{files.animationPath()};
  for (long record = from; record <= to; ++record) outputs.push_back(files.framePath(static_cast<int>(record)));
  if (!o.force && anyThere(outputs)) return kProblems;
  fs::create_directories(folder, error);
  if (error || !files.openAnimation()) {
    std::fprintf(stderr, "tevkit: cannot write into %s%s%s\n", folder.string().c_str(),
                 files.error().empty() ? "" : ": ", files.error().c_str());
    return kProblems;
  }

  render::ReplayResult result;
  {
    InDirectory data(incidentFile.parent_path());
    if (!data.entered()) {
      std::fprintf(stderr, "tevkit: cannot enter %s\n", incidentFile.parent_path().string().c_str());
      return kProblems;
    }
    result =
        render::replayFrames(incidentFile.filename().string(), static_cast<int>(from), static_cast<int>(to), files);
  }
  files.endProgress();
  if (o.list) std::fputs(files.told().c_str(), stdout);
  if (result == render::ReplayResult::NotListed) {
    std::fprintf(stderr, "tevkit: the incident list does not show %s: its name fits none of the type masks\n",
                 o.arguments[0].c_str());
    return kProblems;
  }
  if (result == render::ReplayResult::Refused) {
    std::fprintf(stderr, "tevkit: the replay program refused %s\n", o.arguments[0].c_str());
    return kProblems;
  }
  if (!files.error().empty()) {
    std::fprintf(stderr, "tevkit: %s\n", files.error().c_str());
    return kProblems;
  }
  if (files.frames() == 0) {
    std::fprintf(stderr, "tevkit: the replay rests on none of the records %ld to %ld\n", from, to);
    return kProblems;
  }
  if (!files.finish()) {
    std::fprintf(stderr, "tevkit: %s\n", files.error().c_str());
    return kProblems;
  }
  std::printf("%d frames of records %ld to %ld (640 x 350), %s (640 x 480, scaled to 4:3)\n", files.frames(), from, to,
              files.animationPath().filename().c_str());
  return kOk;
}

}  // namespace tevkit
