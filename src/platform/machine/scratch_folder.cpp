#include "platform/machine/scratch_folder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/machine/dos.h"

namespace machine {
namespace {

// Where the folder may go, in order: XDG_RUNTIME_DIR, TMPDIR (each when absolute), /tmp.
std::vector<std::filesystem::path> scratchBases() {
  std::vector<std::filesystem::path> bases;
  for (const char* variable : {"XDG_RUNTIME_DIR", "TMPDIR"}) {
    const char* value = std::getenv(variable);
    if (value && *value == '/') bases.emplace_back(value);
  }
  bases.emplace_back("/tmp");
  return bases;
}

}  // namespace

int ScratchFolder::directory() {
  if (descriptor_ >= 0) return descriptor_;
  // A place inside the data directory is never used, and one where no folder can be made
  // gives way to the next.
  for (const std::filesystem::path& base : scratchBases()) {
    if (dos::insideDataDirectory(base)) continue;
    std::string pattern = (base / "tev-run-XXXXXX").string();
    if (!mkdtemp(pattern.data())) continue;
    descriptor_ = ::open(pattern.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor_ < 0) {
      ::rmdir(pattern.c_str());
      continue;
    }
    path_ = pattern;
    return descriptor_;
  }
  return -1;
}

void ScratchFolder::remove() {
  if (descriptor_ < 0) return;
  ::close(descriptor_);
  descriptor_ = -1;
  std::error_code error;
  std::filesystem::remove_all(path_, error);
  path_.clear();
}

}  // namespace machine
