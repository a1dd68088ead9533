#pragma once
// The private folder of a run where the files a program creates (its snapshots) live, so
// that the data directory is never written and may be read-only. Made on first use under
// XDG_RUNTIME_DIR, else TMPDIR, else /tmp, the first of them where it can be made that is
// not inside the data directory; removed with everything in it when the run ends.

#include <filesystem>

namespace machine {

class ScratchFolder {
 public:
  ScratchFolder() = default;
  ~ScratchFolder() { remove(); }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  // A descriptor of the folder, made now if there is none yet; -1 when none can be made.
  int directory();
  // The descriptor when the folder exists; -1 before the first file was created.
  int existingDirectory() const { return descriptor_; }
  const std::filesystem::path& path() const { return path_; }
  void remove();

 private:
  std::filesystem::path path_;
  int descriptor_ = -1;
};

}  // namespace machine
