#pragma once
// What the end-to-end runs compare before and after a run: every entry under a folder, a
// regular file with its bytes; and the installed programs they start.

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace e2e {

// Every entry under the folder by its relative name: a file's bytes, or "<dir>" for a folder
// and "<other>" for anything else.
std::map<std::string, std::string> entriesOf(const std::filesystem::path& folder);

// The names that are in `after` and not in `before`, one a line; empty when there are none.
std::string added(const std::map<std::string, std::string>& before, const std::map<std::string, std::string>& after);

// A copy of the built demo data set in the folder; false when the set is not built.
bool copyDemoData(const std::filesystem::path& folder);

// The build installed under DESTDIR `stage` with the prefix /opt/tev; the installed root,
// or nothing when the install fails.
std::optional<std::filesystem::path> installInto(const std::filesystem::path& stage);

}  // namespace e2e
