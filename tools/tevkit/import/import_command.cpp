// tevkit import: an incident source from a flight recorder's CSV and its mapping, and beside
// it the sound index source and the clip directory of its cockpit sound.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include "check/checks.h"
#include "command_outcomes.h"
#include "commands.h"
#include "common/files.h"
#include "common/png_image.h"
#include "common/progress_line.h"
#include "common/source_text.h"
#include "formats/incident.h"
#include "formats/sound_index.h"
#include "import/recorder_import.h"

namespace tevkit {
namespace {

namespace fs = std::filesystem;

// The clips, one a record, into the clip directory of the incident file STEM.df (STEMs, its first 7
// characters and "s") beside the output, and the sound index source STEM.sounds naming them.
int writeSound(const fs::path& output, const recorder::CockpitSound& sound) {
  const std::string stem = output.stem().string();
  // A stem of up to 7 characters is kept whole, so k32_01 gives the folder k32_01s; a longer one
  // is cut to leave the eighth place for the "s".
  const fs::path folder = output.parent_path() / (stem.substr(0, 7) + "s");
  // A folder that is already there is no error here; whether it may be reused was settled by
  // runImport before the call.
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) {
    std::fprintf(stderr, "tevkit: cannot make the folder %s: %s\n", folder.string().c_str(), error.message().c_str());
    return kProblems;
  }
  std::vector<sounds::Entry> entries;
  ProgressLine progress;
  for (std::size_t f = 0; f < sound.clips.size(); ++f) {
    progress.show("tevkit import: clip " + std::to_string(f + 1) + " of " + std::to_string(sound.clips.size()));
    char name[32];
    // The number is the record's index from 0, so the eighth clip is 0007.raw, and it matches the
    // index stored in the entry below.
    std::snprintf(name, sizeof name, "%04d.raw", static_cast<int>(f));
    if (!writeFile(folder / name, sound.clips[f])) {
      progress.clear();
      return unwritten(folder / name);
    }
    // The rate word must be the one cockpitSound resampled for, or the clips would play at another
    // pace than their records.
    entries.push_back({static_cast<std::int16_t>(f), name, recorder::kClipRateWord});
  }
  const fs::path index = output.parent_path() / (stem + ".sounds");
  // The index is written after the clips, so a failed clip leaves no new index naming it.
  const std::string source =
      "# The clip of each data frame, made by tevkit import\n" + sounds::soundIndexSource(entries);
  return writeTextFile(index, source) ? kOk : unwritten(index);
}

// The pane pictures as NAME_v1.png and NAME_v2.png beside the output, and the library source
// NAME.library of the incident's library NAME.pdf naming them.
int writePictures(const fs::path& output, const std::string& name, const recorder::PanePictures& pictures) {
  std::string source = "# The pane pictures drawn by tevkit import\nlibrary\n";
  for (const auto& [member, image] : {std::pair{"v1", &pictures.map}, std::pair{"v2", &pictures.profile}}) {
    // An image of width 0 stands for no picture: it gets neither a file nor a line in the library
    // source.
    if (image->width == 0) continue;
    const std::string file = name + "_" + member + ".png";
    if (!writeFile(output.parent_path() / file, encodePng(*image))) return unwritten(output.parent_path() / file);
    // Ties the member name to the picture beside it, as in "v1.pcx a12_01_v1.png".
    source += std::string(member) + ".pcx " + file + "\n";
  }
  const fs::path library = output.parent_path() / (name + ".library");
  return writeTextFile(library, source) ? kOk : unwritten(library);
}

}  // namespace

// Reads both inputs, lets importRecording build everything in memory, and only then writes:
// pictures, sound, and the incident source last. Each group of files is checked against existing
// ones before its first write, and the first failure ends the command with its exit code.
int runImport(const Options& o) {
  if (o.arguments.size() != 3) return kUsage;
  const std::string& csvFile = o.arguments[0];
  const std::string& mappingFile = o.arguments[1];
  const fs::path output = o.arguments[2];
  std::string why;
  const auto csv = readFile(csvFile, &why);
  if (!csv) return unreadable(csvFile, why);
  const auto mapping = readTextFile(mappingFile, &why);
  if (!mapping) return unreadable(mappingFile, why);
  // Asked before the import itself, so that a refused output costs no work and prints no import
  // warnings.
  if (refusedAsThere(output, o.force)) return kProblems;
  Problems problems, warnings;
  recorder::Imported imported;
  const bool ok = recorder::importRecording(csvFile, *csv, mappingFile, *mapping, imported, problems, warnings);
  // Warnings are printed whether or not the import succeeded, ahead of the problems that stopped
  // it.
  warnings.print(stderr, "tevkit: warning: ");
  if (!ok) {
    problems.print(stderr);
    return kProblems;
  }
  const incident::Incident& model = imported.incident;
  if (imported.pictures) {
    const std::string name = toSourceText(model.name);
    // All three names are checked before the first is written, so a refusal does not leave a
    // half-replaced set.
    for (const std::string& file : {name + ".library", name + "_v1.png", name + "_v2.png"})
      if (refusedAsThere(output.parent_path() / file, o.force)) return kProblems;
    if (const int written = writePictures(output, name, *imported.pictures); written != kOk) return written;
  }
  if (imported.sound) {
    const std::string stem = output.stem().string();
    // The folder and index names derive from the output's stem, and the stem must also pass as the
    // name of a .df file. An output such as flight.txt is therefore refused when there is sound.
    if (output.extension() != ".incident" || !check::foundByATypeMask(stem + ".df")) {
      std::fprintf(stderr,
                   "tevkit: the sound index and the clip directory are named after the incident file: name the "
                   "output as the incident file will be, a type prefix (%s), \"_\", two characters and "
                   "\".incident\", as k32_01.incident\n",
                   check::typePrefixes().c_str());
      return kProblems;
    }
    // Covers the whole clip folder by its name; the clips inside are not checked one by one.
    if (refusedAsThere(output.parent_path() / (stem + ".sounds"), o.force) ||
        refusedAsThere(output.parent_path() / (stem.substr(0, 7) + "s"), o.force))
      return kProblems;
    if (const int written = writeSound(output, *imported.sound); written != kOk) return written;
  }
  // Only the file names go into the comment line, so the source does not depend on the folders it
  // was made from.
  const std::string source = "# Imported from " + fs::path(csvFile).filename().string() + " with " +
                             fs::path(mappingFile).filename().string() + "\n" + incident::incidentSource(model);
  // Written last, so a new incident source appears only once its pictures and sound are in place.
  if (!writeTextFile(output, source)) return unwritten(output);
  // Records also hold instrument steps, which are no data frames; the total is printed only when
  // the two counts differ.
  const auto frames = std::count_if(model.records.begin(), model.records.end(),
                                    [](const incident::Record& r) { return incident::isDataFrame(r.kind()); });
  std::printf("%s: %td data frames%s\n", output.string().c_str(), frames,
              static_cast<std::size_t>(frames) == model.records.size()
                  ? ""
                  : (", " + std::to_string(model.records.size()) + " records with their instrument steps").c_str());
  return kOk;
}

}  // namespace tevkit
