#include "check/checks.h"
#include "common/files.h"
#include "platform/machine/dos.h"

namespace tevkit::check {
namespace {

constexpr const char* kTypeMasks[] = {"134_??.df", "154_??.df", "a12_??.df", "a24_??.df", "an2_??.df", "i76_??.df",
                                      "k32_??.df", "mi6_??.df", "mi8_??.df", "y40_??.df", "y42_??.df"};
constexpr int kMaxCatalogue = 80;

bool hasExtension(const std::string& name, const char* extension) { return lower(name).ends_with(extension); }

}  // namespace

void checkDataDirectory(const std::filesystem::path& path, Problems& problems) {
  const DataDirectory directory(path);
  Libraries libraries(directory);

  std::optional<std::set<int>> questionNumbers;
  if (const auto base = directory.find("tevquiz.dat"))
    if (const auto bytes = readFile(*base)) questionNumbers = checkQuestionBase(base->filename().string(), *bytes, problems);

  if (const auto common = directory.find("tev.pdf"))
    checkCommonLibrary(common->filename().string(), libraries, problems);
  else
    problems.atOffset("tev.pdf", 0, "the common library is missing");

  int incidents = 0;
  for (const std::string& name : directory.files()) {
    if (!dos::isShortName(name)) {
      if (hasExtension(name, ".df") || hasExtension(name, ".pdf") || hasExtension(name, ".tdf") ||
          hasExtension(name, ".snd") || hasExtension(name, ".cdf"))
        problems.atOffset(name, 0, "not an 8.3 name: the programs cannot see it");
      continue;
    }
    if (hasExtension(name, ".pdf")) {
      if (const auto bytes = readFile(path / name)) checkLibrary(name, *bytes, problems);
    }
    if (!hasExtension(name, ".df")) continue;
    bool typed = false;
    for (const char* mask : kTypeMasks) typed |= dos::matchesMask(mask, name);
    if (!typed) {
      problems.atOffset(name, 0, "no type mask finds this incident file");
      continue;
    }
    if (++incidents == kMaxCatalogue + 1)
      problems.atOffset(name, 0, "more than 80 incident files: the catalogue holds 80");
    checkIncident(directory, name, libraries, questionNumbers, problems);
  }
  if (incidents == 0) problems.atOffset(path.filename().string(), 0, "no incident file");
}

}  // namespace tevkit::check
