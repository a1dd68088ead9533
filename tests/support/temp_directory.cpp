/*
 * Makes a uniquely named directory and moves the whole process into it, so that relative names
 * land there until the destructor moves back and deletes it.
 */
#include "support/temp_directory.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>

namespace support {
namespace fs = std::filesystem;

TempDirectory::TempDirectory() : previous_(fs::current_path()) {
  std::string pattern = (fs::temp_directory_path() / "tev-test-XXXXXX").string();
  // mkdtemp overwrites the six X's in place, so pattern holds the real name only after this call.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary directory");
  path_ = pattern;
  fs::current_path(path_);
}

TempDirectory::~TempDirectory() {
  // The overloads that take an error code are used because an exception leaving a destructor would
  // end the program.
  std::error_code error;
  fs::current_path(previous_, error);
  fs::remove_all(path_, error);
}

void TempDirectory::write(std::string_view name, std::string_view bytes) const {
  const fs::path file = path_ / std::string(name);
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

fs::path buildDirectory() {
  const char* value = std::getenv("TEV_BUILD_DIR");
  return value ? fs::path(value) : fs::path(TEV_BUILD_TREE);
}

fs::path sourceDirectory() {
  const char* value = std::getenv("TEV_SOURCE_DIR");
  return value ? fs::path(value) : fs::path(TEV_SOURCE_TREE);
}

}  // namespace support
