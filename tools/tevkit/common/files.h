#pragma once
// Host files for the tool: whole files in and out, and the files that a source names.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tevkit {

// No data file of the programs comes near this; a larger file is not one of theirs.
inline constexpr std::uintmax_t kMaxFileSize = 16u << 20;

// A whole file; when it cannot be had, `why` (if given) says why: missing, not a regular
// file, too large, unreadable.
std::optional<std::vector<std::uint8_t>> readFile(const std::filesystem::path& path, std::string* why = nullptr);
std::optional<std::string> readTextFile(const std::filesystem::path& path, std::string* why = nullptr);
// The whole of the file, or the file that was there left as it was (see OutputFile); when
// false, errno says why.
bool writeFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
bool writeTextFile(const std::filesystem::path& path, const std::string& text);
// After a write failed: what stood in its way where it can be seen (no such folder, a
// folder in the file's place), else the system's word for the failure.
std::string whyNotWritten(const std::filesystem::path& path, int errorNumber);

// Where the files that a source names are looked for: beside the source, then in each
// extra directory in order.
struct SourceFiles {
  std::filesystem::path sourceDirectory;
  std::vector<std::filesystem::path> extraDirectories;
  std::optional<std::filesystem::path> find(const std::string& name) const;
};

}  // namespace tevkit
