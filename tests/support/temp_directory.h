#pragma once
// A fresh directory that the test works in, the program's data directory; removed after.

#include <filesystem>
#include <string_view>

namespace support {

class TempDirectory {
 public:
  TempDirectory();
  ~TempDirectory();
  TempDirectory(const TempDirectory&) = delete;
  TempDirectory& operator=(const TempDirectory&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // Writes a file under the directory, its parent directories made as needed.
  void write(std::string_view name, std::string_view bytes) const;

 private:
  std::filesystem::path previous_;
  std::filesystem::path path_;
};

// The build and source trees: TEV_BUILD_DIR and TEV_SOURCE_DIR, else those the tests were built in.
std::filesystem::path buildDirectory();
std::filesystem::path sourceDirectory();

}  // namespace support
