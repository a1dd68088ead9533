/*
 * Carries out the commands build, dump, check and new, each turning its options into an exit code.
 * Build turns a source into bytes in memory and writes the output only when no problem was found;
 * warnings do not hold it back. Dump goes the other way, from bytes to source text, with pictures
 * put in a folder beside it. Findings of parsing and checking gather in Problems lists and are
 * printed together, while a main input that cannot be read ends the command at once.
 */
#include "commands.h"

#include <cstdio>
#include <filesystem>
#include <map>
#include <set>

#include "check/checks.h"
#include "command_outcomes.h"
#include "common/files.h"
#include "common/png_image.h"
#include "formats/case_list.h"
#include "formats/clip.h"
#include "formats/image_library.h"
#include "formats/incident.h"
#include "formats/question_base.h"
#include "formats/question_numbers.h"
#include "formats/sound_index.h"
#include "formats/text_pages.h"
#include "new_incident.h"

namespace tevkit {
namespace fs = std::filesystem;

namespace {

int report(const Problems& problems, const char* prefix) {
  problems.print(stderr, prefix);
  return problems.empty() ? kOk : kProblems;
}

void warn(const std::string& what) { std::fprintf(stderr, "tevkit: warning: %s\n", what.c_str()); }

int writeOut(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  return writeFile(path, bytes) ? kOk : unwritten(path);
}

int buildClip(const Options& o, const std::string& source, const std::string& output) {
  if (!o.rate) {
    std::fprintf(stderr, "tevkit: build clip needs --rate W, the rate word of the sound index\n");
    return kUsage;
  }
  std::string why;
  const auto bytes = readFile(source, &why);
  if (!bytes) return unreadable(source, why);
  clip::Audio audio;
  std::string error;
  // The size is tested first, as comparing four bytes of a shorter file would read past its end.
  // Anything without the RIFF mark is taken as raw samples.
  if (bytes->size() >= 4 && std::equal(bytes->begin(), bytes->begin() + 4, "RIFF")) {
    if (!clip::readWav(*bytes, audio, &error))
      return std::fprintf(stderr, "%s: %s\n", source.c_str(), error.c_str()), kProblems;
  } else {
    // Raw samples carry no rate of their own; without one in the options they are taken to be at
    // the clip's rate already.
    audio = clip::rawAudio(*bytes, o.sourceRate.value_or(clip::sampleRate(*o.rate)));
  }
  std::vector<std::uint8_t> samples;
  bool cut = false;
  if (!clip::makeClip(audio, *o.rate, samples, &error, &cut))
    return std::fprintf(stderr, "%s: %s\n", source.c_str(), error.c_str()), kProblems;
  if (cut)
    warn(source + ": cut to the first " + std::to_string(sounds::kClipBufferBytes) + " samples, " +
         std::to_string(sounds::kClipBufferBytes / clip::sampleRate(*o.rate)) + " s: a clip plays no more");
  return writeOut(output, samples);
}

// The last record of the incident whose source stands beside a sound index source under
// the same name, -1 when there is none to be read.
int lastRecordBeside(const fs::path& soundsSource) {
  fs::path incidentSource = soundsSource;
  incidentSource.replace_extension(".incident");
  const auto text = readTextFile(incidentSource);
  if (!text) return -1;
  // What is wrong with the incident is not told here; it only leads to -1.
  Problems ignored;
  incident::Incident model;
  if (!incident::parseIncidentSource(incidentSource.string(), *text, model, ignored)) return -1;
  // Records count from 0, so 12 of them give 11; an incident without records gives -1 as well, and
  // the index check then sets no upper limit.
  return static_cast<int>(model.records.size()) - 1;
}

}  // namespace

int runBuild(const Options& o) {
  // A question base may be built from several sources: the demo's, the instructor's, ...
  if (o.arguments.size() < 3 || (o.arguments.size() > 3 && o.arguments[0] != "questions")) return kUsage;
  const std::string& format = o.arguments[0];
  const std::string& source = o.arguments[1];
  const std::string& output = o.arguments.back();
  // Clips are split off before the source is read as text, because they are binary samples and
  // need --rate.
  if (format == "clip") return buildClip(o, source, output);
  std::string why;
  const auto text = readTextFile(source, &why);
  if (!text) return unreadable(source, why);
  SourceFiles files{fs::path(source).parent_path(), {}};
  for (const auto& directory : o.includeDirectories) files.extraDirectories.emplace_back(directory);
  // Problems stop the build and warnings do not; a check fills whichever list it is handed.
  Problems problems, warnings;
  std::vector<std::uint8_t> bytes;
  bool ok = false;
  if (format == "incident") {
    incident::Incident model;
    ok = incident::parseIncidentSource(source, *text, model, problems);
    // Bytes are made even from a model that failed to parse, but they are dropped below when ok is
    // false.
    bytes = incident::writeIncident(model);
    if (ok) check::checkIncidentValues(source, model, problems, warnings);
    ok = ok && problems.empty();
  } else if (format == "pages") {
    ok = pages::buildTextPages(source, *text, bytes, problems);
    if (ok) check::checkTextPages(source, bytes, "", nullptr, warnings);
  } else if (format == "library") {
    library::Library model;
    ok = library::parseLibrarySource(source, *text, files, model, problems);
    bytes = library::writeLibrary(model);
    if (ok) check::checkLibrary(fs::path(output).filename().string(), bytes, warnings);
  } else if (format == "sounds") {
    std::vector<sounds::Entry> entries;
    ok = sounds::parseSoundIndexSource(source, *text, entries, problems);
    bytes = sounds::writeSoundIndex(entries);
    // The null directory leaves the clip files unchecked, and -1 from lastRecordBeside lifts the
    // upper limit on record numbers.
    if (ok) check::checkSoundIndex(nullptr, source, bytes, source, "", lastRecordBeside(source), warnings);
  } else if (format == "cases") {
    cases::CaseList model;
    ok = cases::parseCaseListSource(source, *text, model, problems);
    bytes = cases::writeCaseList(model);
  } else if (format == "questions") {
    questions::QuestionBase model;
    std::map<int, std::string> sourceOf;  // of each question number taken
    ok = true;
    // The sources are the arguments between the format and the output: for questions, a, b, out
    // they are those at 1 and 2.
    for (std::size_t i = 1; i + 1 < o.arguments.size(); ++i) {
      const std::string& each = o.arguments[i];
      const auto eachText = i == 1 ? text : readTextFile(each, &why);
      if (!eachText) return unreadable(each, why);
      // A copy, so that each source has its own folder as the source directory while the extra
      // directories are shared.
      SourceFiles eachFiles = files;
      eachFiles.sourceDirectory = fs::path(each).parent_path();
      questions::QuestionBase part;
      if (!questions::parseQuestionBaseSource(each, *eachText, eachFiles, part, problems)) {
        // The other sources are still parsed, so one run tells the problems of all of them.
        ok = false;
        continue;
      }
      // Each part is checked alone, before the merge, so that its questions still pair with the
      // lines of their own source. Refusals land among the problems and stop the build; the rest
      // are warnings.
      check::checkQuestionBase(fs::path(output).filename().string(), questions::writeQuestionBase(part), problems,
                               warnings, &part, each);
      for (auto& q : part.questions) {
        // emplace keeps the first source of a number and changes nothing when it comes again, so
        // the message names the earlier place. A number twice in one source is caught here too.
        if (const auto [first, isNew] = sourceOf.emplace(q.number, each); !isNew)
          problems.atLine(each, q.line,
                          "question " + std::to_string(q.number) + " is in " + first->second + " already");
        model.questions.push_back(std::move(q));
      }
    }
    bytes = questions::writeQuestionBase(model);
    ok = ok && problems.empty();
  } else {
    std::fprintf(stderr, "tevkit: unknown format %s\n", format.c_str());
    return kUsage;
  }
  if (!ok) {
    report(problems, "");
    // With an empty list the report above prints nothing, and this line keeps the failure from
    // being silent.
    if (problems.empty()) std::fprintf(stderr, "%s: not built\n", source.c_str());
    return kProblems;
  }
  report(warnings, "tevkit: warning: ");
  return writeOut(output, bytes);
}

namespace {

// Where a dump may write: never over a file that is there unless --force says so, and
// never over the file being read.
class DumpOutputs {
 public:
  DumpOutputs(const fs::path& input, bool force) : input_(input), force_(force) {}

  bool allowed(const fs::path& path) const {
    std::error_code error;
    // For a path that does not exist yet this is false, and the second test decides. The input is
    // refused even with --force, which would otherwise write over what is being dumped.
    if (fs::equivalent(path, input_, error)) {
      std::fprintf(stderr, "tevkit: %s is the file being dumped\n", path.string().c_str());
      return false;
    }
    return !refusedAsThere(path, force_);
  }

  // Asks again for each file, so pictures fall under the same rule as the source.
  bool write(const fs::path& path, const std::vector<std::uint8_t>& bytes) const {
    if (!allowed(path)) return false;
    if (!writeFile(path, bytes)) return unwritten(path), false;
    return true;
  }

 private:
  fs::path input_;
  bool force_;
};

// The pictures of a library or question base go into a folder of their own beside the
// source, named after it ("tev.library" has "tev_pictures"); the source names them there.
fs::path picturesFolder(const fs::path& output) {
  return output.parent_path() / (output.stem().string() + "_pictures");
}

}  // namespace

int runDump(const Options& o) {
  if (o.arguments.size() != 3) return kUsage;
  const std::string& format = o.arguments[0];
  const std::string& input = o.arguments[1];
  const fs::path output = o.arguments[2];
  std::string why;
  const auto bytes = readFile(input, &why);
  if (!bytes) return unreadable(input, why);
  const std::string name = fs::path(input).filename().string();
  const DumpOutputs outputs(input, o.force);
  // Asked before any picture is written, so that a refused output leaves no pictures behind.
  if (!outputs.allowed(output)) return kProblems;
  Problems problems;
  std::string source;
  bool ok = true;
  const fs::path folder = picturesFolder(output);
  // Names the pictures by their place in the folder, then writes them there.
  auto sideFiles = [&](std::vector<std::string>& names, auto pictureOf) {
    // Without a picture, which shows as all names being empty, no folder is made and the names
    // stay as they are.
    bool any = false;
    for (const auto& n : names) any |= !n.empty();
    if (!any) return true;
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) return cannot("make the folder", folder.string()), false;
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (names[i].empty()) continue;
      if (!outputs.write(folder / names[i], pictureOf(i))) return false;
      // The bare name serves the write above; from here on the caller's list carries the folder,
      // so a.png becomes tev_pictures/a.png for an output tev.library.
      names[i] = folder.filename().string() + "/" + names[i];
    }
    return true;
  };
  if (format == "incident") {
    incident::Incident model;
    ok = incident::readIncident(name, *bytes, model, problems);
    source = incident::incidentSource(model);
  } else if (format == "pages") {
    bool exact;
    source = pages::textPagesSource(*bytes, &exact);
    if (!exact) warn(name + ": line ends other than CR LF; a build writes CR LF");
  } else if (format == "library") {
    library::Library model;
    ok = library::readLibrary(name, *bytes, model, problems);
    std::vector<std::string> pictures = library::pictureFiles(model);
    // The pictures are written first, since the source text needs the names that sideFiles has
    // changed.
    if (!sideFiles(pictures, [&](std::size_t i) { return model.members[i].picture; })) return kProblems;
    source = library::librarySource(model, pictures);
  } else if (format == "sounds") {
    const auto entries = sounds::readSoundIndex(name, *bytes, problems);
    for (const auto& e : entries)
      if (e.bytesAfterName)
        warn(name + ": bytes after the clip name of the entry at offset " + std::to_string(e.offset) + " are dropped");
    source = sounds::soundIndexSource(entries);
  } else if (format == "cases") {
    cases::CaseList model;
    ok = cases::readCaseList(name, *bytes, model, problems);
    source = cases::caseListSource(model);
  } else if (format == "questions") {
    questions::QuestionBase model;
    ok = questions::readQuestionBase(name, *bytes, model, problems);
    if (!model.laidOut) warn(name + ": records do not stand back to back in index order; a build lays them out anew");
    std::vector<std::string> pictures = questions::pictureFiles(model);
    if (!sideFiles(pictures, [&](std::size_t i) { return model.questions[i].picture; })) return kProblems;
    source = questions::questionBaseSource(model, pictures);
  } else if (format == "clip") {
    if (!o.rate) {
      std::fprintf(stderr, "tevkit: dump clip needs --rate W, the rate word of the sound index\n");
      return kUsage;
    }
    return outputs.write(output, clip::clipWav(*bytes, *o.rate)) ? kOk : kProblems;
  } else {
    std::fprintf(stderr, "tevkit: unknown format %s\n", format.c_str());
    return kUsage;
  }
  // Problems of reading are only warnings in a dump, but a reader that returned false ends it
  // before the source is written; pictures may already stand in the folder by then.
  report(problems, "tevkit: warning: ");
  if (!ok) return cannot("read all of", input);
  return outputs.write(output, std::vector<std::uint8_t>(source.begin(), source.end())) ? kOk : kProblems;
}

int runCheck(const Options& o) {
  if (o.arguments.size() != 1) return kUsage;
  std::error_code error;
  if (!fs::is_directory(o.arguments[0], error)) return cannot("open the directory", o.arguments[0]);
  if (o.sources && !fs::is_directory(*o.sources, error)) return cannot("open the source folder", *o.sources);
  Problems problems;
  std::optional<std::set<int>> questionNumbers;
  const int files = check::checkDataDirectory(
      o.arguments[0], o.sources ? std::optional<fs::path>(*o.sources) : std::nullopt, problems, &questionNumbers);
  // The findings are the result of this command, so they go to standard output, unlike those of
  // build and dump.
  problems.print(stdout);
  if (questionNumbers)
    std::printf("tevquiz.dat: free question numbers %s\n", questions::freeQuestionNumbers(*questionNumbers).c_str());
  std::printf("%d file%s, %zu problem%s\n", files, files == 1 ? "" : "s", problems.count(),
              problems.count() == 1 ? "" : "s");
  return problems.empty() ? kOk : kProblems;
}

int runNew(const Options& o) {
  if (o.arguments.size() < 2 || o.arguments.size() > 3 || o.arguments[0] != "incident") return kUsage;
  const std::string& name = o.arguments[1];
  // The name is held against the type masks before any folder is made, since files under a name
  // that matches none would not be found.
  if (!check::foundByATypeMask(name + ".df")) {
    std::fprintf(stderr,
                 "tevkit: %s.df would not be found: an incident's name is a type prefix (%s), an underscore "
                 "and two characters, as in k32_01\n",
                 name.c_str(), check::typePrefixes().c_str());
    return kProblems;
  }
  const fs::path folder = fs::path(o.arguments.size() == 3 ? o.arguments[2] : ".") / name;
  // The template's questions take numbers that neither the demo's base nor those named use.
  std::vector<fs::path> bases(o.questionBases.begin(), o.questionBases.end());
  if (const auto demo = questions::demoQuestionBase()) bases.insert(bases.begin(), *demo);
  std::set<int> used;
  for (const fs::path& base : bases) {
    std::string why;
    const auto numbers = questions::questionNumbersIn(base, &why);
    if (!numbers) return unreadable(base.string(), why);
    used.insert(numbers->begin(), numbers->end());
  }
  const int firstQuestion = questions::firstFreeHundred(used, kTemplateQuestions);
  // 0 means that no free hundred was found, so it cannot serve as a first number.
  if (firstQuestion == 0) {
    std::fprintf(stderr, "tevkit: no hundred of question numbers is free in the bases named\n");
    return kProblems;
  }
  const auto files = incidentTemplate(name, firstQuestion);
  // All names are tested before the first is written, so a refusal leaves the folder without a mix
  // of old and new files.
  for (const auto& file : files)
    if (refusedAsThere(folder / file.name, o.force)) return kProblems;
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) return cannot("make the folder", folder.string());
  // A failed write ends the command here and leaves the files written before it in place.
  for (const auto& file : files)
    if (!writeFile(folder / file.name, file.bytes)) return unwritten(folder / file.name);
  // The last number counts the first one in: 4 questions from 300 on would be told as 300 to 303.
  std::printf(
      "%s: the sources of incident %s, its questions numbered %d to %d; the authoring guide "
      "(docs/authoring.md of the sources, share/doc/tev/authoring.md of an installed copy) tells how to build, "
      "check and replay it\n",
      folder.string().c_str(), name.c_str(), firstQuestion, firstQuestion + kTemplateQuestions - 1);
  return kOk;
}

}  // namespace tevkit
