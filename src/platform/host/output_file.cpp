/*
 * Carries an output from open through write and seek to commit, which closes it and, for a regular
 * target, renames the temporary file over it. A failing step goes through fail, which keeps the
 * first error and discards the output, so later calls find no descriptor and report that same
 * error.
 */
#include "platform/host/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>

namespace host {
namespace {

namespace fs = std::filesystem;

// A rename would replace the link and not the file behind it, so the resolved path becomes the
// target; where resolving reports an error, the path stays as given.
fs::path throughLinks(const fs::path& target) {
  std::error_code error;
  if (!fs::is_symlink(fs::symlink_status(target, error))) return target;
  const fs::path resolved = fs::weakly_canonical(target, error);
  return error ? target : resolved;
}

// The permissions a new file gets.
mode_t newFileMode() {
  // umask can only be read by setting it, so it is zero for a moment and then put back; a mask of
  // 022 gives 0644.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// A target there that is no regular file.
bool isSpecial(const fs::path& target) {
  struct stat status;
  return ::stat(target.c_str(), &status) == 0 && !S_ISREG(status.st_mode);
}

}  // namespace

// A link to a pipe or a device (/dev/stdout) is opened as it is: its target is no path.
OutputFile::OutputFile(const fs::path& target)
    : target_(isSpecial(target) ? target : throughLinks(target)), direct_(isSpecial(target)) {}

OutputFile::~OutputFile() { discard(); }

bool OutputFile::fail(int cause) {
  if (error_ == 0) error_ = cause != 0 ? cause : EIO;
  discard();
  // Closing and unlinking can change errno, so it is set from error_ after them.
  errno = error_;
  return false;
}

void OutputFile::discard() {
  if (descriptor_ >= 0) ::close(descriptor_);
  descriptor_ = -1;
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
}

bool OutputFile::open() {
  if (error_ != 0 || descriptor_ >= 0) return fail(error_ != 0 ? error_ : EBUSY);
  if (direct_) {
    // A pipe without a reader is refused rather than waited for.
    descriptor_ = ::open(target_.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor_ < 0) return fail(errno);
    ::fcntl(descriptor_, F_SETFL, ::fcntl(descriptor_, F_GETFL) & ~O_NONBLOCK);
    direct_ = true;
    return true;
  }
  const fs::path folder = target_.has_parent_path() ? target_.parent_path() : fs::path(".");
  std::string leaf = target_.filename().string();
  // out.png gives .out.png.XXXXXX, whose last six letters mkostemp replaces to make a unique name;
  // staying in the target's folder lets the rename work within one file system.
  leaf.insert(leaf.begin(), '.');
  leaf.append(".XXXXXX");
  std::string pattern = (folder / leaf).string();
  descriptor_ = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (descriptor_ < 0) return fail(errno);
  temporary_ = pattern;
  struct stat status;
  replacing_ = ::stat(target_.c_str(), &status) == 0 && S_ISREG(status.st_mode);
  if (::fchmod(descriptor_, replacing_ ? status.st_mode & 0777 : newFileMode()) != 0) return fail(errno);
  return true;
}

bool OutputFile::write(std::span<const std::uint8_t> bytes) {
  if (descriptor_ < 0) return fail(error_ != 0 ? error_ : EBADF);
  while (!bytes.empty()) {
    const ssize_t written = ::write(descriptor_, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return fail(written < 0 ? errno : ENOSPC);
    bytes = bytes.subspan(static_cast<std::size_t>(written));
  }
  return true;
}

bool OutputFile::seek(std::int64_t offset, int whence, std::int64_t* position) {
  if (descriptor_ < 0) return fail(error_ != 0 ? error_ : EBADF);
  const off_t at = ::lseek(descriptor_, static_cast<off_t>(offset), whence);
  if (at < 0) return fail(errno);
  if (position) *position = at;
  return true;
}

bool OutputFile::commit() {
  if (descriptor_ < 0) return fail(error_ != 0 ? error_ : EBADF);
  // On the disk before it takes the old file's place; a new file has none to lose.
  if (replacing_ && ::fsync(descriptor_) != 0) return fail(errno);
  const int descriptor = descriptor_;
  // Cleared before the close, so that a failed close does not lead discard to close the same
  // number again.
  descriptor_ = -1;
  if (::close(descriptor) != 0) return fail(errno);
  if (direct_) return true;
  if (::rename(temporary_.c_str(), target_.c_str()) != 0) return fail(errno);
  // The temporary name is gone after the rename; forgetting it keeps the destructor from unlinking
  // it.
  temporary_.clear();
  return true;
}

}  // namespace host
