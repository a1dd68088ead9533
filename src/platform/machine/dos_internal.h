#pragma once
// Name handling shared by the DOS service files.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/machine/dos_state.h"

namespace dos {

// The parts of a DOS name, or nothing for a name that would leave the current directory.
std::optional<std::vector<std::string>> splitDosName(std::string_view name);

// Where a DOS name leads in the data directory. Symbolic links are followed only as far as
// they stay inside it.
struct Location {
  std::filesystem::path path;  // relative to the data directory; the last part as it is there, or as given
  bool exists = false;         // a file or directory of the name is there
  std::string scratchName;     // the name in the scratch folder: its parts in capitals, joined by '\'
};

// Nothing for a name that would leave the data directory or whose directories are missing.
std::optional<Location> locate(std::string_view name);

// Opens a regular file for reading; -1 for anything else (a pipe or device there never
// blocks the open). `directory` as for openat.
int openRegularFile(int directory, const char* name);

// Deletes the files a program created: its scratch folder, at the end of the run.
void removeLeftoverFiles(machine::DosState& state);

}  // namespace dos
