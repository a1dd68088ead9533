/*
 * Checks a whole data directory and reports what it finds in problems. checkDataDirectory first
 * reports links that lead outside, then reads the question base, whose numbers the incident checks
 * need, and then the common library. Last it walks the data files, sending libraries and incidents
 * to their own checks. One Libraries object serves the whole run, so incidents that share a
 * library share its loaded content.
 */
#include "check/checks.h"
#include "common/files.h"
#include "formats/incident.h"
#include "platform/machine/dos.h"
#include "replay/catalogue.h"

namespace tevkit::check {
namespace {

constexpr const char* kDataExtensions[] = {".df", ".pdf", ".tdf", ".snd", ".cdf"};

// Only the name is lowered, so the extension must be given in lower case; its dot keeps ".df" from
// matching a .pdf file.
bool hasExtension(const std::string& name, const char* extension) { return lower(name).ends_with(extension); }

bool isDataFile(const std::string& name) {
  if (lower(name) == "tevquiz.dat") return true;
  for (const char* extension : kDataExtensions)
    if (hasExtension(name, extension)) return true;
  return false;
}

// The names the programs open: data files, and the clip directories of the incidents.
bool openedByThePrograms(const std::string& name, const DataDirectory& directory) {
  if (isDataFile(name)) return true;
  // An incident's clip directory is its stem, cut to 7 characters, plus an s: 154_07.df gives
  // 154_07s. The cut leaves room for the s in an 8-character name.
  for (const std::string& file : directory.files())
    if (hasExtension(file, ".df") &&
        lower(std::filesystem::path(file).stem().string()).substr(0, 7) + "s" == lower(name))
      return true;
  return false;
}

}  // namespace

bool foundByATypeMask(const std::string& fileName) {
  for (const char* mask : incident::kTypeMasks)
    if (dos::matchesMask(mask, fileName)) return true;
  return false;
}

std::string typePrefixes() {
  std::string out;
  for (const char* mask : incident::kTypeMasks) {
    if (!out.empty()) out += ' ';
    out += std::string(mask).substr(0, 3);
  }
  return out;
}

int checkDataDirectory(const std::filesystem::path& path, const std::optional<std::filesystem::path>& sourcePath,
                       Problems& problems, std::optional<std::set<int>>* questionNumbersOut) {
  const DataDirectory directory(path);
  // Libraries keeps a reference to directory, so directory must be declared first and outlive it.
  Libraries libraries(directory);
  for (const std::string& name : directory.leadingOutside())
    if (openedByThePrograms(name, directory))
      problems.atOffset(name, 0, "a symbolic link that leads outside the data directory: the programs cannot open it");
  const std::optional<SourceFolder> sources = sourcePath ? std::optional<SourceFolder>(*sourcePath) : std::nullopt;

  // Stays without a value when the base is absent or unreadable, which is not the same as a base
  // with an empty set of numbers.
  std::optional<std::set<int>> questionNumbers;
  if (const auto base = directory.find("tevquiz.dat")) {
    std::string why;
    if (const auto bytes = readFile(*base, &why))
      questionNumbers = checkQuestionBase(base->filename().string(), *bytes, problems, problems);
    else
      problems.atOffset(base->filename().string(), 0, why);
  }

  if (const auto common = directory.find("tev.pdf"))
    checkCommonLibrary(common->filename().string(), libraries, problems);
  else
    problems.atOffset("tev.pdf", 0, "the common library is missing");

  int files = 0;
  int incidents = 0;
  for (const std::string& name : directory.files()) {
    if (!isDataFile(name)) continue;
    // Counted before the name is judged, so the returned number includes files that are passed
    // over below.
    ++files;
    if (!dos::isShortName(name)) {
      problems.atOffset(name, 0, "not an 8.3 name: the programs cannot see it");
      continue;
    }
    if (hasExtension(name, ".pdf")) {
      std::string why;
      if (const auto bytes = readFile(path / name, &why))
        checkLibrary(name, *bytes, problems);
      else
        problems.atOffset(name, 0, why);
    }
    if (!hasExtension(name, ".df")) continue;
    if (!foundByATypeMask(name)) {
      problems.atOffset(name, 0,
                        "no type mask finds this incident file: its name is a type prefix (" + typePrefixes() +
                            "), an underscore, two characters and .df, as in 154_07.df");
      continue;
    }
    // Testing for equality reports the excess once, at the first file past the capacity; that file
    // and the later ones are still checked.
    if (++incidents == replay::kCatalogueCapacity + 1)
      problems.atOffset(name, 0,
                        "more than " + std::to_string(replay::kCatalogueCapacity) +
                            " incident files: the catalogue lists the first " +
                            std::to_string(replay::kCatalogueCapacity));
    checkIncident(directory, name, libraries, questionNumbers, sources ? &*sources : nullptr, problems);
  }
  if (incidents == 0) problems.atOffset(path.filename().string(), 0, "no incident file");
  if (questionNumbersOut) *questionNumbersOut = questionNumbers;
  return files;
}

}  // namespace tevkit::check
