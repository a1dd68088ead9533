// Any bytes as a DOS mask and a DOS name (split at the first line feed): the name split,
// resolved and matched, the mask searched for, in a data directory with files, a directory
// and symbolic links that lead inside and outside it.
#include <stdlib.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "fuzz_machine.h"
#include "platform/machine/dos.h"
#include "platform/machine/dos_internal.h"

namespace {

namespace fs = std::filesystem;

void makeTree() {
  static const bool made = [] {
    fuzzing::fuzzMachine();  // names are found by a machine: its own files first
    fuzzing::dataDirectory();
    fs::create_directory("sub");
    for (const char* name : {"TEV.PDF", "154_01.df", "sub/A.DF", "long name.text"}) std::ofstream{name};
    std::error_code error;
    fs::create_directory_symlink("/tmp", "out", error);
    fs::create_directory_symlink("..", "up", error);
    fs::create_directory_symlink("sub", "in", error);
    fs::create_symlink("loop", "loop", error);
    return true;
  }();
  (void)made;
}

// A path that leads outside the data directory; one that leads nowhere does not.
bool leadsOutside(const fs::path& path) {
  std::error_code error;
  const fs::path target = fs::weakly_canonical(fs::absolute(path), error);
  if (error) return false;
  const fs::path relative = target.lexically_relative(fs::canonical(fuzzing::dataDirectory()));
  return relative.empty() || *relative.begin() == "..";
}

std::string upper(std::string_view text) {
  std::string result(text);
  std::transform(result.begin(), result.end(), result.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return result;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  makeTree();
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t split = input.find('\n');
  const std::string_view mask = input.substr(0, split);
  const std::string_view name = split == std::string_view::npos ? input : input.substr(split + 1);

  if (const auto parts = dos::splitDosName(name)) {
    for (const std::string& part : *parts)
      if (part.empty() || part == "." || part == ".." || part.find_first_of("\\/") != std::string::npos) abort();
  }
  if (const auto path = dos::resolve(name); path && leadsOutside(*path)) abort();
  if (const auto location = dos::locate(name); location && location->exists && leadsOutside(location->path)) abort();

  if (dos::isShortName(name) && (!dos::matchesMask(name, name) || !dos::matchesMask(upper(name), name))) abort();
  if (dos::matchesMask(mask, name) && !dos::isShortName(name)) abort();

  dos::FindData found;
  for (int more = dos::findFirst(mask, dos::attribute::Directory, found); more == 0; more = dos::findNext(found))
    if (!dos::matchesMask(mask, found.name)) abort();
  return 0;
}
