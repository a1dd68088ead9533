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
// Where a file of that name is created: an existing file of the name in any case, else the
// name as given, in directories that exist.
std::optional<std::filesystem::path> resolveForCreate(std::string_view name);

// Deletes the files a program created and has not deleted: its snapshots, at the end of
// the run.
void removeLeftoverFiles(machine::DosState& state);

}  // namespace dos
