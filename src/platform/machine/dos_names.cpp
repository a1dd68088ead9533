// Finding DOS names on the host's file system.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>

#include "platform/machine/dos.h"
#include "platform/machine/dos_internal.h"
#include "platform/machine/machine.h"

namespace dos {
namespace fs = std::filesystem;

namespace {

bool sameWithoutCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// The directory entry of `directory` that matches `part` without regard to case.
std::optional<fs::path> findPart(const fs::path& directory, std::string_view part) {
  std::error_code error;
  const fs::path exact = directory / std::string(part);
  // The status is that of the entry itself, links not followed, so a dangling link counts as
  // found. An exact spelling wins over one that differs in case.
  if (fs::exists(fs::symlink_status(exact, error))) return exact;
  for (fs::directory_iterator it(directory.empty() ? fs::path(".") : directory, error), end; !error && it != end;
       it.increment(error)) {
    const std::string entry = it->path().filename().string();
    if (sameWithoutCase(entry, part)) return directory / entry;
  }
  return std::nullopt;
}

std::string inCapitals(const std::vector<std::string>& parts) {
  std::string name;
  for (const std::string& part : parts) {
    // The separator goes in before each part but the first, which relies on no part being empty:
    // {"saves", "game.dat"} gives SAVES\GAME.DAT.
    if (!name.empty()) name += '\\';
    for (const char c : part) name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return name;
}

}  // namespace

// A path is inside when, with its links resolved, it lies under the current directory. That
// directory itself counts (its relative path is "."), and a path that cannot be resolved counts as
// outside.
bool insideDataDirectory(const fs::path& path) {
  std::error_code error;
  const fs::path base = fs::canonical(fs::current_path(error), error);
  if (error) return false;
  const fs::path full = fs::absolute(path, error);
  if (error) return false;
  const bool link = fs::is_symlink(fs::symlink_status(full, error));
  // A link must lead to something that exists, or canonical fails and the answer is no;
  // weakly_canonical would accept a dangling link by its own name. Other paths may be missing, as
  // for a file still to be created.
  const fs::path target = link ? fs::canonical(full, error) : fs::weakly_canonical(full, error);
  if (error) return false;
  // Compared part by part, not as text: for the base /data, /data2 gives "../data2" and is
  // refused.
  const fs::path relative = target.lexically_relative(base);
  return !relative.empty() && *relative.begin() != "..";
}

std::optional<std::vector<std::string>> splitDosName(std::string_view name) {
  if (name.empty() || name.front() == '\\' || name.front() == '/') return std::nullopt;
  if (name.size() >= 2 && name[1] == ':') return std::nullopt;  // a drive
  std::vector<std::string> parts;
  std::string part;
  // Runs one step past the last character so that the final part is stored too. Doubled separators
  // and "." add nothing: "a\\.\b" gives {a, b}.
  for (std::size_t i = 0; i <= name.size(); ++i) {
    if (i == name.size() || name[i] == '\\' || name[i] == '/') {
      // Refused even where it would cancel out, as in "a\..\b".
      if (part == "..") return std::nullopt;
      if (!part.empty() && part != ".") parts.push_back(part);
      part.clear();
    } else if (name[i] == '\0') {
      // Host calls take C strings, which would end at the NUL and name another file than the one
      // checked.
      return std::nullopt;
    } else {
      part += name[i];
    }
  }
  if (parts.empty()) return std::nullopt;
  return parts;
}

std::optional<Location> locate(std::string_view name) {
  const auto parts = splitDosName(name);
  if (!parts) return std::nullopt;
  fs::path directory;
  // Walks the directories only; a name of one part leaves `directory` empty, so the resulting path
  // is the bare name.
  for (std::size_t i = 0; i + 1 < parts->size(); ++i) {
    const auto found = findPart(directory, (*parts)[i]);
    if (!found) return std::nullopt;
    directory = *found;
  }
  // One check covers the whole chain, since resolving the path follows the links in each of its
  // directories. It also guards a last part that does not exist yet.
  if (!directory.empty() && !insideDataDirectory(directory)) return std::nullopt;
  const auto found = findPart(directory, parts->back());
  Location location;
  // An entry that leads outside through a link is treated as not existing.
  location.exists = found && insideDataDirectory(*found);
  location.path = location.exists ? *found : directory / parts->back();
  location.scratchName = inCapitals(*parts);
  return location;
}

int openRegularFile(int directory, const char* name) {
  const int descriptor = openat(directory, name, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (descriptor < 0) return -1;
  struct stat info {};
  // Asks the open descriptor, not the name, so the answer holds for the very file that was opened.
  if (fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(descriptor);
    return -1;
  }
  // Non-blocking mode was needed for the open only; the caller gets a descriptor with ordinary
  // blocking reads.
  fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
  return descriptor;
}

// Files the program created come first, so a scratch copy hides the data file of the same name.
std::optional<fs::path> resolve(std::string_view name) {
  const auto location = locate(name);
  if (!location) return std::nullopt;
  const machine::ScratchFolder& scratch = machine::active().dos().scratch;
  struct stat info {};
  // The folder is flat: '\' is an ordinary character in a host file name, so SAVES\GAME.DAT is one
  // file there. The test for a descriptor comes first because no folder may exist yet.
  if (scratch.existingDirectory() >= 0 &&
      fstatat(scratch.existingDirectory(), location->scratchName.c_str(), &info, 0) == 0)
    return scratch.path() / location->scratchName;
  std::error_code error;
  const fs::file_status status = fs::status(location->path, error);
  if (!location->exists || (!fs::is_regular_file(status) && !fs::is_directory(status))) return std::nullopt;
  return location->path;
}

bool isShortName(std::string_view name) {
  const std::size_t dot = name.find('.');
  const std::string_view base = name.substr(0, dot);
  const std::string_view extension = dot == std::string_view::npos ? std::string_view{} : name.substr(dot + 1);
  if (base.empty() || base.size() > 8 || extension.size() > 3) return false;
  // Catches a second dot that the length test lets through: "a.b.c" has the extension "b.c", three
  // characters long.
  if (extension.find('.') != std::string_view::npos) return false;
  return std::none_of(name.begin(), name.end(), [](char c) {
    return c == ' ' || c == '*' || c == '?' || c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20;
  });
}

namespace {

// A name or mask in the 11 characters of a directory entry: name padded to 8, extension to 3;
// in a mask, '*' fills the rest of its part with '?'.
std::string padded(std::string_view name) {
  const std::size_t dot = name.find('.');
  const std::string_view base = name.substr(0, dot);
  const std::string_view extension = dot == std::string_view::npos ? std::string_view{} : name.substr(dot + 1);
  std::string entry(11, ' ');
  auto fill = [&entry](std::string_view part, std::size_t start, std::size_t width) {
    for (std::size_t i = 0; i < width && i < part.size(); ++i) {
      if (part[i] == '*') {
        std::fill(entry.begin() + static_cast<long>(start + i), entry.begin() + static_cast<long>(start + width), '?');
        return;
      }
      entry[start + i] = static_cast<char>(std::toupper(static_cast<unsigned char>(part[i])));
    }
  };
  fill(base, 0, 8);
  fill(extension, 8, 3);
  return entry;
}

}  // namespace

// Both sides are padded in capitals, so case does not matter. A '?' also matches the padding:
// "A?.TXT" finds A.TXT. A mask without an extension, such as "*", finds only names without one.
bool matchesMask(std::string_view mask, std::string_view name) {
  if (!isShortName(name)) return false;
  const std::string pattern = padded(mask);
  const std::string entry = padded(name);
  for (std::size_t i = 0; i < 11; ++i)
    if (pattern[i] != '?' && pattern[i] != entry[i]) return false;
  return true;
}

// Collects all matching names at once and lets findNext hand them out, so files created during the
// search do not appear in it. Directories are listed only when `attributes` asks for them, regular
// files regardless.
int findFirst(std::string_view mask, std::uint8_t attributes, FindData& data) {
  data.matches.clear();
  data.next = 0;
  std::error_code error;
  for (fs::directory_iterator it(".", error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (!matchesMask(mask, name) || !insideDataDirectory(name)) continue;
    const bool directory = it->is_directory(error);
    if (directory && !(attributes & attribute::Directory)) continue;
    if (!directory && !it->is_regular_file(error)) continue;
    data.matches.push_back(name);
  }
  // The host lists entries in no particular order; sorting makes the results repeatable.
  std::sort(data.matches.begin(), data.matches.end(), [](const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
      return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
    });
  });
  return findNext(data);
}

int findNext(FindData& data) {
  while (data.next < data.matches.size()) {
    // The position moves on before the file is looked at, so a vanished file is passed over once
    // and not tried again.
    const std::string& name = data.matches[data.next++];
    std::error_code error;
    const fs::file_status status = fs::status(name, error);
    if (error) continue;  // gone since the search began
    // copy() writes no terminator; the zeros, with the last byte left out of the copy, provide it.
    std::fill(std::begin(data.name), std::end(data.name), '\0');
    name.copy(data.name, sizeof data.name - 1);
    data.attributes = fs::is_directory(status) ? attribute::Directory : attribute::Archive;
    data.size = data.attributes == attribute::Directory ? 0 : static_cast<std::uint32_t>(fs::file_size(name, error));
    return 0;
  }
  return 0x12;  // DOS: no more files
}

}  // namespace dos
