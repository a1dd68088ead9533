// tevkit import: an incident source from a flight recorder's CSV and its mapping.
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>

#include "commands.h"
#include "common/files.h"
#include "formats/incident.h"
#include "import/recorder_import.h"

namespace tevkit {
namespace {

namespace fs = std::filesystem;

int unreadable(const std::string& path, const std::string& why) {
  std::fprintf(stderr, "tevkit: %s: %s\n", path.c_str(), why.c_str());
  return kProblems;
}

// Called at once after the failed write, while errno still tells its cause.
int unwritten(const fs::path& path) {
  const int cause = errno;
  std::fprintf(stderr, "tevkit: cannot write %s: %s\n", path.string().c_str(), whyNotWritten(path, cause).c_str());
  return kProblems;
}

}  // namespace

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
  std::error_code error;
  if (!o.force && fs::symlink_status(output, error).type() != fs::file_type::not_found) {
    std::fprintf(stderr, "tevkit: %s is there already (--force writes over it)\n", output.string().c_str());
    return kProblems;
  }
  Problems problems, warnings;
  incident::Incident model;
  const bool imported = recorder::importRecording(csvFile, *csv, mappingFile, *mapping, model, problems, warnings);
  warnings.print(stderr, "tevkit: warning: ");
  if (!imported) {
    problems.print(stderr);
    return kProblems;
  }
  const std::string source = "# Imported from " + fs::path(csvFile).filename().string() + " with " +
                             fs::path(mappingFile).filename().string() + "\n" + incident::incidentSource(model);
  if (!writeTextFile(output, source)) return unwritten(output);
  std::printf("%s: %zu data frames\n", output.string().c_str(), model.records.size());
  return kOk;
}

}  // namespace tevkit
