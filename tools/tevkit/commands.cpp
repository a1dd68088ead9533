#include "commands.h"

#include <cstdio>
#include <filesystem>

#include "check/checks.h"
#include "common/files.h"
#include "common/png_image.h"
#include "formats/case_list.h"
#include "formats/clip.h"
#include "formats/image_library.h"
#include "formats/incident.h"
#include "formats/question_base.h"
#include "formats/sound_index.h"
#include "formats/text_pages.h"
#include "plot.h"

namespace tevkit {
namespace fs = std::filesystem;

namespace {

int report(const Problems& problems, const char* prefix) {
  for (const Problem& p : problems.list()) std::fprintf(stderr, "%s%s\n", prefix, p.text().c_str());
  return problems.empty() ? kOk : kProblems;
}

int cannot(const std::string& what, const std::string& path) {
  std::fprintf(stderr, "tevkit: cannot %s %s\n", what.c_str(), path.c_str());
  return kProblems;
}

void warn(const std::string& what) { std::fprintf(stderr, "tevkit: warning: %s\n", what.c_str()); }

int writeOut(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  return writeFile(path, bytes) ? kOk : cannot("write", path.string());
}

int buildClip(const Options& o, const std::string& source, const std::string& output) {
  if (!o.rate) {
    std::fprintf(stderr, "tevkit: build clip needs --rate W, the rate word of the sound index\n");
    return kUsage;
  }
  const auto bytes = readFile(source);
  if (!bytes) return cannot("read", source);
  clip::Audio audio;
  std::string error;
  if (bytes->size() >= 4 && std::equal(bytes->begin(), bytes->begin() + 4, "RIFF")) {
    if (!clip::readWav(*bytes, audio, &error)) return std::fprintf(stderr, "%s: %s\n", source.c_str(), error.c_str()), kProblems;
  } else {
    audio = clip::rawAudio(*bytes, o.sourceRate.value_or(clip::sampleRate(*o.rate)));
  }
  std::vector<std::uint8_t> samples;
  if (!clip::makeClip(audio, *o.rate, samples, &error)) return std::fprintf(stderr, "%s: %s\n", source.c_str(), error.c_str()), kProblems;
  if (samples.size() > sounds::kClipBufferBytes)
    warn(output + ": " + std::to_string(samples.size()) + " bytes; only the first " +
         std::to_string(sounds::kClipBufferBytes) + " play");
  return writeOut(output, samples);
}

}  // namespace

int runBuild(const Options& o) {
  if (o.arguments.size() != 3) return kUsage;
  const std::string& format = o.arguments[0];
  const std::string& source = o.arguments[1];
  const std::string& output = o.arguments[2];
  if (format == "clip") return buildClip(o, source, output);
  const auto text = readTextFile(source);
  if (!text) return cannot("read", source);
  SourceFiles files{fs::path(source).parent_path(), {}};
  for (const auto& directory : o.includeDirectories) files.extraDirectories.emplace_back(directory);
  Problems problems;
  std::vector<std::uint8_t> bytes;
  bool ok = false;
  if (format == "incident") {
    incident::Incident model;
    ok = incident::parseIncidentSource(source, *text, model, problems);
    bytes = incident::writeIncident(model);
  } else if (format == "pages") {
    ok = pages::buildTextPages(source, *text, bytes, problems);
  } else if (format == "library") {
    library::Library model;
    ok = library::parseLibrarySource(source, *text, files, model, problems);
    bytes = library::writeLibrary(model);
  } else if (format == "sounds") {
    std::vector<sounds::Entry> entries;
    ok = sounds::parseSoundIndexSource(source, *text, entries, problems);
    bytes = sounds::writeSoundIndex(entries);
  } else if (format == "cases") {
    cases::CaseList model;
    ok = cases::parseCaseListSource(source, *text, model, problems);
    bytes = cases::writeCaseList(model);
  } else if (format == "questions") {
    questions::QuestionBase model;
    ok = questions::parseQuestionBaseSource(source, *text, files, model, problems);
    bytes = questions::writeQuestionBase(model);
  } else {
    std::fprintf(stderr, "tevkit: unknown format %s\n", format.c_str());
    return kUsage;
  }
  if (!ok) return report(problems, "") == kOk ? kProblems : kProblems;
  return writeOut(output, bytes);
}

int runDump(const Options& o) {
  if (o.arguments.size() != 3) return kUsage;
  const std::string& format = o.arguments[0];
  const std::string& input = o.arguments[1];
  const fs::path output = o.arguments[2];
  const auto bytes = readFile(input);
  if (!bytes) return cannot("read", input);
  const std::string name = fs::path(input).filename().string();
  Problems problems;
  std::string source;
  bool ok = true;
  auto sideFiles = [&](const std::vector<std::string>& names, auto pictureOf) {
    for (std::size_t i = 0; i < names.size(); ++i)
      if (!names[i].empty() && !writeFile(output.parent_path() / names[i], pictureOf(i))) ok = false;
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
    std::vector<std::string> pictures;
    source = library::librarySource(model, pictures);
    sideFiles(pictures, [&](std::size_t i) { return model.members[i].picture; });
  } else if (format == "sounds") {
    const auto entries = sounds::readSoundIndex(name, *bytes, problems);
    for (const auto& e : entries)
      if (e.bytesAfterName) warn(name + ": bytes after the clip name of the entry at offset " + std::to_string(e.offset) + " are dropped");
    source = sounds::soundIndexSource(entries);
  } else if (format == "cases") {
    cases::CaseList model;
    ok = cases::readCaseList(name, *bytes, model, problems);
    source = cases::caseListSource(model);
  } else if (format == "questions") {
    questions::QuestionBase model;
    ok = questions::readQuestionBase(name, *bytes, model, problems);
    if (!model.laidOut) warn(name + ": records do not stand back to back in index order; a build lays them out anew");
    std::vector<std::string> pictures;
    source = questions::questionBaseSource(model, pictures);
    sideFiles(pictures, [&](std::size_t i) { return model.questions[i].picture; });
  } else if (format == "clip") {
    if (!o.rate) {
      std::fprintf(stderr, "tevkit: dump clip needs --rate W, the rate word of the sound index\n");
      return kUsage;
    }
    return writeOut(output, clip::clipWav(*bytes, *o.rate));
  } else {
    std::fprintf(stderr, "tevkit: unknown format %s\n", format.c_str());
    return kUsage;
  }
  report(problems, "tevkit: warning: ");
  if (!ok) return cannot("read all of", input);
  return writeTextFile(output, source) ? kOk : cannot("write", output.string());
}

int runCheck(const Options& o) {
  if (o.arguments.size() != 1) return kUsage;
  std::error_code error;
  if (!fs::is_directory(o.arguments[0], error)) return cannot("open the directory", o.arguments[0]);
  Problems problems;
  check::checkDataDirectory(o.arguments[0], problems);
  problems.print(stdout);
  return problems.empty() ? kOk : kProblems;
}

int runPlot(const Options& o) {
  if (o.arguments.size() != 2) return kUsage;
  const auto bytes = readFile(o.arguments[0]);
  if (!bytes) return cannot("read", o.arguments[0]);
  Problems problems;
  incident::Incident model;
  incident::readIncident(fs::path(o.arguments[0]).filename().string(), *bytes, model, problems);
  report(problems, "tevkit: warning: ");
  return writePng(o.arguments[1], plotIncident(model)) ? kOk : cannot("write", o.arguments[1]);
}

}  // namespace tevkit
