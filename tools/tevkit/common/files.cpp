#include "common/files.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/host/output_file.h"

namespace tevkit {

std::optional<std::vector<std::uint8_t>> readFile(const std::filesystem::path& path, std::string* why) {
  auto fail = [&](const std::string& reason) {
    if (why) *why = reason;
    return std::nullopt;
  };
  std::error_code error;
  const auto status = std::filesystem::status(path, error);
  if (!std::filesystem::exists(status)) return fail("no such file");
  if (!std::filesystem::is_regular_file(status)) return fail("not a regular file");
  const auto size = std::filesystem::file_size(path, error);
  if (error) return fail(error.message());
  if (size > kMaxFileSize)
    return fail("too large: " + std::to_string(size) + " bytes, and no data file or source comes near " +
                std::to_string(kMaxFileSize >> 20) + " MiB");
  std::ifstream in(path, std::ios::binary);
  if (!in) return fail("cannot be opened");
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (in.gcount() != static_cast<std::streamsize>(bytes.size())) return fail("cannot be read to its end");
  return bytes;
}

std::optional<std::string> readTextFile(const std::filesystem::path& path, std::string* why) {
  auto bytes = readFile(path, why);
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

bool writeFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  host::OutputFile out(path);
  return out.open() && out.write(bytes) && out.commit();
}

std::string whyNotWritten(const std::filesystem::path& path, int errorNumber) {
  std::error_code error;
  const std::filesystem::path folder = path.parent_path();
  if (!folder.empty() && !std::filesystem::is_directory(folder, error))
    return "there is no folder " + folder.string() + ": make it first";
  if (std::filesystem::is_directory(path, error)) return "it is a folder";
  return std::strerror(errorNumber);
}

bool writeTextFile(const std::filesystem::path& path, const std::string& text) {
  return writeFile(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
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
