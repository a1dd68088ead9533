// tevkit render: an incident replayed by the replay program itself, headless, to PNG frames
// of a range of its records, an animated GIF of them and, when asked, a video with sound.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "check/checks.h"
#include "commands.h"
#include "common/files.h"
#include "formats/incident.h"
#include "render/frame_files.h"
#include "render/replay_frames.h"

namespace tevkit {
namespace {

namespace fs = std::filesystem;

// Clock 2 of each record as seconds: a data frame's own, the frame's before it for the
// other kinds (the first frame's before it); none when the incident shows no clocks.
std::vector<double> flightSeconds(const incident::Incident& model) {
  // Gets one entry for each record, as the frames look their time up by record number. For the
  // kinds other, data at 10:00:00, other, the result is 36000 three times.
  std::vector<double> seconds;
  if (model.records.empty() || !incident::clocksShown(model.records[0].w)) return seconds;
  double at = 0;
  bool any = false;
  for (const auto& r : model.records) {
    if (incident::isDataFrame(r.kind())) {
      const incident::ClockReading c = incident::clockOf(r.w, 1);
      at = c.hours * 3600.0 + c.minutes * 60.0 + c.seconds;
      // At the first data frame the list holds only the zeros of the records before it; they take
      // its time, so that no false jump from 0 appears.
      if (!any) std::fill(seconds.begin(), seconds.end(), at);
      any = true;
    }
    seconds.push_back(at);
  }
  return seconds;
}

// Goes through all the paths without stopping at the first, so that one run names every file in
// the way.
bool anyThere(const std::vector<fs::path>& paths) {
  bool there = false;
  for (const fs::path& path : paths) {
    std::error_code error;
    // The link itself is looked at and not its target, so a dangling link counts as there. So does
    // a path whose state cannot be read, as only not_found passes.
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
  // Runs on each way out of the block, early returns included.
  ~InDirectory() {
    std::error_code ignored;
    fs::current_path(before_, ignored);
  }
  InDirectory(const InDirectory&) = delete;
  InDirectory& operator=(const InDirectory&) = delete;
  bool entered() const { return !error_; }

 private:
  // Must stay declared before before_, whose initializer already writes into it.
  std::error_code error_;
  fs::path before_;
};

}  // namespace

int runRender(const Options& o) {
  if (o.arguments.size() != 2) return kUsage;
  std::error_code error;
  // Both paths are made absolute before the directory changes for the replay; a relative output
  // folder would otherwise be taken from the incident's own folder.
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
  // A missing end of the range is the incident's own: with 10 records, --from 3 alone means 3 to
  // 9.
  const long from = o.from.value_or(0), to = o.to.value_or(last);
  if (from < 0 || to > last || from > to) {
    std::fprintf(stderr, "tevkit: the records of %s are 0 to %ld; --from %ld --to %ld is not a range of them\n",
                 o.arguments[0].c_str(), last, from, to);
    return kUsage;
  }

  // The replay draws without a missing library, as tev does; slides without dials or pane
  // pictures are told before they are made.
  const check::DataDirectory data(incidentFile.parent_path());
  // A missing library only warns here; the render goes on.
  if (!data.find("tev.pdf"))
    std::fprintf(stderr, "tevkit: warning: there is no common library tev.pdf beside %s: the frames show no dials\n",
                 o.arguments[0].c_str());
  if (!data.find(model.name + ".pdf"))
    std::fprintf(stderr, "tevkit: warning: there is no library %s.pdf beside %s: the track panes show no pictures\n",
                 model.name.c_str(), o.arguments[0].c_str());

  std::optional<render::VideoFile::Kind> video;
  if (o.video) video = *o.video == "webm" ? render::VideoFile::Kind::WebM : render::VideoFile::Kind::Mp4;
  // The clock times cover the whole incident and not just the range, since they are looked up by
  // the record's own number.
  render::FrameFiles files(
      {folder, incidentFile.stem().string(), static_cast<int>(to), flightSeconds(model), o.speed.value_or(1.0), video});
  // Lists each file the run might write, so that without --force a clash is found before the
  // folder or any file is made. The replay need not rest on every record, so some of these names
  // may stay unused.
  std::vector<fs::path> outputs{files.animationPath()};
  if (video) outputs.push_back(files.videoPath());
  for (long record = from; record <= to; ++record) outputs.push_back(files.framePath(static_cast<int>(record)));
  if (!o.force && anyThere(outputs)) return kProblems;
  fs::create_directories(folder, error);
  // files.open() is tried only when the folder is there. If the folder failed, files.error() is
  // empty and the message ends after its path.
  if (error || !files.open()) {
    std::fprintf(stderr, "tevkit: cannot write into %s%s%s\n", folder.string().c_str(),
                 files.error().empty() ? "" : ": ", files.error().c_str());
    return kProblems;
  }

  // Declared outside the block, so that the result is still there after the closing brace has
  // restored the current directory.
  render::ReplayResult result;
  {
    InDirectory data(incidentFile.parent_path());
    if (!data.entered()) {
      std::fprintf(stderr, "tevkit: cannot enter %s\n", incidentFile.parent_path().string().c_str());
      return kProblems;
    }
    // The bare file name is enough, as the current directory is now the incident's.
    result =
        render::replayFrames(incidentFile.filename().string(), static_cast<int>(from), static_cast<int>(to), files);
  }
  files.endProgress();
  // Printed before the outcome is judged, so frames written ahead of a failure are listed too.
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
  // Has to be asked before the number of frames: when the very first frame cannot be written,
  // frames() is 0 as well, and the message below would give the wrong cause.
  if (!files.error().empty()) {
    std::fprintf(stderr, "tevkit: %s\n", files.error().c_str());
    return kProblems;
  }
  if (files.frames() == 0) {
    std::fprintf(stderr, "tevkit: the replay rests on none of the records %ld to %ld\n", from, to);
    return kProblems;
  }
  // Only here does the animation take its final name. The returns above leave an older one as it
  // was, though PNG frames already written stay.
  if (!files.finish()) {
    std::fprintf(stderr, "tevkit: %s\n", files.error().c_str());
    return kProblems;
  }
  // Without a video, videoPath() is empty and adds nothing to the line. The length is the time
  // line's, after the speed has been applied, so it can differ from the replay's own.
  std::printf("%d frames of records %ld to %ld (640 x 350), %s%s%s (640 x 480, scaled to 4:3), %.1f s\n",
              files.frames(), from, to, files.animationPath().filename().c_str(), video ? " and " : "",
              files.videoPath().filename().c_str(), files.length());
  return kOk;
}

}  // namespace tevkit
