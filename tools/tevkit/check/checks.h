#pragma once
// The check of a data directory: every data file against the limits the programs rely on.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/problems.h"
#include "formats/image_library.h"
#include "formats/incident.h"
#include "formats/question_base.h"
#include "platform/pcx/codec.h"

namespace tevkit::check {

inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 350;

// The data directory as the programs see it: names found without regard to case.
class DataDirectory {
 public:
  // A folder of the data directory `root` (the data directory itself by default). Its
  // symbolic links that lead outside `root` are left out, as the programs cannot open them.
  explicit DataDirectory(const std::filesystem::path& path, const std::filesystem::path& root = {});
  const std::filesystem::path& path() const { return path_; }
  const std::vector<std::string>& files() const { return files_; }
  // The names of the links left out.
  const std::vector<std::string>& leadingOutside() const { return leadingOutside_; }
  // The host path of a file or directory of that name, if there is one.
  std::optional<std::filesystem::path> find(std::string_view name) const;

 private:
  std::filesystem::path path_;
  std::vector<std::string> files_;
  std::vector<std::string> leadingOutside_;
  std::map<std::string, std::filesystem::path> byLowerName_;
};

// The folder of readable sources given to the check: a source is found by its name, in the
// folder or below it, without regard to case. Symbolic links are not followed.
class SourceFolder {
 public:
  explicit SourceFolder(const std::filesystem::path& path);
  std::optional<std::filesystem::path> find(std::string_view name) const;

 private:
  std::map<std::string, std::filesystem::path> byLowerName_;
};

// A picture that a library holds, or why it cannot be had.
struct PictureLookup {
  std::optional<pcx::Image> image;
  std::string why;
};

// Each library read once, its members' pictures decoded.
class Libraries {
 public:
  explicit Libraries(const DataDirectory& directory) : directory_(directory) {}
  PictureLookup picture(std::string_view libraryName, std::string_view pictureName);

 private:
  struct Loaded {
    bool readable = false;
    std::string unreadable;  // why a library that is there cannot be read
    library::Library content;
  };
  const Loaded& load(std::string_view libraryName);
  const DataDirectory& directory_;
  std::map<std::string, Loaded> loaded_;
};

std::string lower(std::string_view text);
bool insideScreen(int x, int y, int width, int height);

// Whether the catalogue finds an incident file of this name, and the eleven type prefixes
// its name may start with ("134 154 a12 ...").
bool foundByATypeMask(const std::string& fileName);
std::string typePrefixes();

// Checks every data file of the directory; the number of files checked.
// The numbers of the question base, when the directory has one readable, in *questionNumbers.
int checkDataDirectory(const std::filesystem::path& path, const std::optional<std::filesystem::path>& sources,
                       Problems& problems, std::optional<std::set<int>>* questionNumbers = nullptr);

void checkLibrary(const std::string& file, std::span<const std::uint8_t> bytes, Problems& problems);
void checkCommonLibrary(const std::string& file, Libraries& libraries, Problems& problems);
void checkIncident(const DataDirectory& directory, const std::string& file, Libraries& libraries,
                   const std::optional<std::set<int>>& questionNumbers, const SourceFolder* sources,
                   Problems& problems);
// The values of an incident parsed from its source that the replay program cannot show, at
// their source lines: the check of a build. What makes it refuse the file goes to `refusals`.
void checkIncidentValues(const std::string& sourceFile, const incident::Incident& incident, Problems& refusals,
                         Problems& problems);
// `file` names the pages in the problems, which are told at their lines: the data file or
// its source, whose lines are the same. Without libraries no picture is looked up.
void checkTextPages(const std::string& file, std::span<const std::uint8_t> bytes, const std::string& libraryName,
                    Libraries* libraries, Problems& problems);
// With a source file (whose entries the index holds in order), problems are told at its
// lines. Without a directory no clip is looked up; a lastRecord below 0 is not known.
void checkSoundIndex(const DataDirectory* directory, const std::string& file, std::span<const std::uint8_t> bytes,
                     const std::string& sourceFile, const std::string& clipDirectory, int lastRecord,
                     Problems& problems);
// The question numbers that the base's index can find. Given the base as parsed from its
// source (the build's check), problems are told at the lines of its questions there.
// What makes the test program pass a question over, or cannot be read, goes to `refusals`.
std::set<int> checkQuestionBase(const std::string& file, std::span<const std::uint8_t> bytes, Problems& refusals,
                                Problems& problems, const questions::QuestionBase* source = nullptr,
                                const std::string& sourceFile = "");
void checkCaseList(const std::string& file, std::span<const std::uint8_t> bytes,
                   const std::optional<std::set<int>>& questionNumbers, Problems& problems);

}  // namespace tevkit::check
