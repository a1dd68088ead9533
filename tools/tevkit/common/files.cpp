#include "common/files.h"

#include <fstream>
#include <iterator>

namespace tevkit {

std::optional<std::vector<std::uint8_t>> readFile(const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
  const auto size = std::filesystem::file_size(path, error);
  if (error || size > kMaxFileSize) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (in.gcount() != static_cast<std::streamsize>(bytes.size())) return std::nullopt;
  return bytes;
}

std::optional<std::string> readTextFile(const std::filesystem::path& path) {
  auto bytes = readFile(path);
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

bool writeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out.flush());
}

bool writeTextFile(const std::filesystem::path& path, const std::string& text) {
  return writeFile(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

std::optional<std::filesystem::path> SourceFiles::find(const std::string& name) const {
  std::error_code error;
  const std::filesystem::path relative(name);
  if (relative.is_absolute()) return std::filesystem::exists(relative, error) ? std::optional(relative) : std::nullopt;
  if (auto beside = sourceDirectory / relative; std::filesystem::exists(beside, error)) return beside;
  for (const auto& directory : extraDirectories)
    if (auto there = directory / relative; std::filesystem::exists(there, error)) return there;
  return std::nullopt;
}

}  // namespace tevkit
