/*
 * Handles the arguments common to the programs and picks the directory a program runs in. A
 * request for help or the version ends the process at once. Otherwise enterDataDirectory settles
 * on one directory, testing candidates by listing their files, and changes into it, so relative
 * paths used afterwards resolve there. Failures go through refuse, which doesn't return, so the
 * code after a check can rely on it.
 */
#include "command_line.h"

#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#ifndef TEV_VERSION
#error "TEV_VERSION must name the version"
#endif

namespace launch {
namespace {

namespace fs = std::filesystem;

[[noreturn]] void refuse(const ProgramInfo& program, const std::string& message) {
  // A string_view need not end in a null byte, so its length is passed as the precision, which
  // printf takes as an int.
  std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(program.name.size()), program.name.data(), message.c_str());
  std::exit(2);
}

std::string lowered(std::string text) {
  // tolower is undefined for negative values other than EOF, so bytes above 127 go through
  // unsigned char.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// A data set has the common library or at least one incident file, in any case.
bool holdsDataSet(const fs::path& directory) {
  std::error_code error;
  fs::directory_iterator entries(directory, error);
  // A missing or unreadable directory counts as one without a data set, not as an error.
  if (error) return false;
  for (const fs::directory_entry& entry : entries) {
    const std::string name = lowered(entry.path().filename().string());
    // A12_01.DF is lowered to a12_01.df and matches by its extension; a subdirectory of that name
    // doesn't count.
    if (entry.is_regular_file(error) && (name == "tev.pdf" || fs::path(name).extension() == ".df")) return true;
  }
  return false;
}

// The demo set beside an installed program (PREFIX/bin -> PREFIX/share/tev/demo), or beside
// the program in its build tree.
std::optional<fs::path> installedDemo() {
  std::error_code error;
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  if (error) return std::nullopt;
  // For /usr/bin/tev the first candidate is /usr/bin/../share/tev/demo, which comes back as
  // /usr/share/tev/demo.
  for (const fs::path& candidate : {self.parent_path() / "../share/tev/demo", self.parent_path() / "../demo/data"}) {
    if (holdsDataSet(candidate)) return fs::weakly_canonical(candidate, error);
  }
  return std::nullopt;
}

}  // namespace

void answerInformationRequests(const ProgramInfo& program, int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--help" || argument == "-h") {
      std::printf("usage: %.*s %.*s\n\n%.*s", static_cast<int>(program.name.size()), program.name.data(),
                  static_cast<int>(program.usage.size()), program.usage.data(), static_cast<int>(program.help.size()),
                  program.help.data());
      std::exit(0);
    }
    if (argument == "--version") {
      std::printf("%.*s %s\n", static_cast<int>(program.name.size()), program.name.data(), TEV_VERSION);
      std::exit(0);
    }
  }
}

void enterDataDirectory(const ProgramInfo& program, int argc, char** argv) {
  if (argc > 2) refuse(program, "too many arguments; see --help");
  fs::path directory = ".";
  std::string which = "the data set in the current directory";
  if (argc == 2) {
    directory = argv[1];
    // Tested before the directory check, so a directory named -x has to be given as ./-x.
    if (argv[1][0] == '-') refuse(program, std::string("unknown option ") + argv[1] + "; see --help");
    which = "the data set in " + directory.string();
    std::error_code error;
    if (!fs::is_directory(directory, error)) refuse(program, directory.string() + " is not a directory");
    if (!holdsDataSet(directory))
      refuse(program, directory.string() + " holds no data set (no tev.pdf and no incident file)");
  } else if (!holdsDataSet(directory)) {
    const auto demo = installedDemo();
    if (!demo) refuse(program, "no data set here (no tev.pdf and no incident file) and no demo set installed");
    directory = *demo;
    which = "the demo data set in " + directory.string();
  }
  std::fprintf(stderr, "%.*s: using %s\n", static_cast<int>(program.name.size()), program.name.data(), which.c_str());
  if (chdir(directory.c_str()) != 0) refuse(program, "cannot enter " + directory.string());
}

}  // namespace launch
