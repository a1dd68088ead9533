#pragma once
// An output that never costs the file it replaces: it is written to a temporary file in the
// target's folder and renamed over the target only once whole, every write and the close
// checked, and flushed to the disk first where it replaces a file (a new one has none to
// lose). On any failure, or when it is dropped without commit(), the temporary file is
// removed and the target stays as it was, byte for byte. A target that exists and is no
// regular file (a pipe, a terminal, a device such as /dev/stdout) has no bytes to keep and
// is never replaced: it is written directly, each write checked.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>

namespace host {

class OutputFile {
 public:
  // A symbolic link as the target is written through, as a plain write would.
  explicit OutputFile(const std::filesystem::path& target);
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Makes the temporary file, with the mode the target has (else that of a new file).
  bool open();
  // All of the bytes, or false; after a failure every later call fails too.
  bool write(std::span<const std::uint8_t> bytes);
  // For formats that go back to fill in what they learn at the end (a video's index):
  // lseek's whence, the new position into *position.
  bool seek(std::int64_t offset, int whence, std::int64_t* position);
  // The whole output put in the target's place.
  bool commit();

  // Written straight into a target that is no regular file, which cannot be gone back in.
  bool direct() const { return direct_; }

  // The errno of the first failure, 0 while there is none. Each call above that fails also
  // leaves it in errno.
  int error() const { return error_; }
  const std::filesystem::path& target() const { return target_; }

 private:
  bool fail(int cause);
  void discard();

  std::filesystem::path target_, temporary_;
  bool direct_ = false;  // writing into the target itself
  int descriptor_ = -1;
  int error_ = 0;
  bool replacing_ = false;
};

}  // namespace host
