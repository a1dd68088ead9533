#include "platform/machine/scratch_folder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace machine {
namespace {

std::filesystem::path scratchBase() {
  for (const char* variable : {"XDG_RUNTIME_DIR", "TMPDIR"}) {
    const char* value = std::getenv(variable);
    if (value && *value == '/' && access(value, W_OK | X_OK) == 0) return value;
  }
  return "/tmp";
}

}  // namespace

int ScratchFolder::directory() {
  if (descriptor_ >= 0) return descriptor_;
  std::string pattern = (scratchBase() / "tev-run-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return -1;
  descriptor_ = ::open(pattern.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (descriptor_ < 0) {
    ::rmdir(pattern.c_str());
    return -1;
  }
  path_ = pattern;
  return descriptor_;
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
