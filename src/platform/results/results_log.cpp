#include "platform/results/results_log.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <system_error>

#include "platform/machine/dos.h"
#include "platform/text/cp866.h"

namespace results {
namespace fs = std::filesystem;
namespace {

const char* environment(const char* name) {
  const char* value = std::getenv(name);
  return value && *value ? value : nullptr;
}

bool reported = false;

void reportOnce(const std::string& what) {
  if (reported) return;
  reported = true;
  std::fprintf(stderr, "results log: %s\n", what.c_str());
}

}  // namespace

void resetState() { reported = false; }

std::optional<fs::path> logPath() {
  if (const char* folder = environment("TEV_RESULTS")) return fs::path(folder) / kLogName;
  // As the base directory rules say, a relative XDG_DATA_HOME is not one.
  if (const char* data = environment("XDG_DATA_HOME"); data && data[0] == '/') return fs::path(data) / "tev" / kLogName;
  if (const char* home = environment("HOME")) return fs::path(home) / ".local" / "share" / "tev" / kLogName;
  return std::nullopt;
}

std::string traineeName() {
  if (const char* trainee = environment("TEV_TRAINEE")) return trainee;
  if (const passwd* user = getpwuid(getuid()); user && user->pw_name) return user->pw_name;
  if (const char* login = getlogin()) return login;
  return std::to_string(getuid());
}

namespace {

// Waits a moment for other programs' appends; a lock held longer (a writer stopped in the
// middle) is not waited for, so that the end of a test never hangs on it.
void lockForAppend(int file) {
  constexpr int kTries = 200;
  for (int i = 0; i < kTries && flock(file, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK; ++i) {
    const timespec pause{0, 10'000'000};
    nanosleep(&pause, nullptr);
  }
}

// The log file opened to append (and to read its last byte), or -1 with why not. A symbolic link is never followed and
// a file of another user is not written: a link planted in a shared folder would lead a trainee's record into someone
// else's file.
int openLog(const fs::path& path, std::string& why) {
  // Only a regular file is written: opening a pipe of the name would wait for its reader,
  // holding the end of the test, deaf to signals.
  const int file =
      ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY, 0644);
  if (file < 0) {
    why = errno == ENXIO   ? "not a regular file"
          : errno == ELOOP ? "a symbolic link, not followed"
                           : std::strerror(errno);
    return -1;
  }
  struct stat info {};
  if (fstat(file, &info) != 0 || !S_ISREG(info.st_mode))
    why = "not a regular file";
  else if (info.st_uid != geteuid())
    why = "owned by another user";
  else
    return file;
  ::close(file);
  return -1;
}

// Appends the line as one write. A record is whole or absent: a write cut short (a full
// disk) is taken back, and a fragment some earlier run left at the end (a program killed
// in its write) is closed with a line feed first, so the next record is never glued to it.
std::string appendLine(int file, std::string line) {
  lockForAppend(file);
  struct stat info {};
  if (fstat(file, &info) != 0) return std::strerror(errno);
  char last = '\n';
  if (info.st_size > 0 && pread(file, &last, 1, info.st_size - 1) != 1) return std::strerror(errno);
  if (last != '\n') line.insert(line.begin(), '\n');
  const ssize_t written = ::write(file, line.data(), line.size());
  if (written == static_cast<ssize_t>(line.size())) return "";
  const std::string why = written < 0 ? std::strerror(errno) : "written in part, then taken back";
  if (written > 0 && ftruncate(file, info.st_size) != 0) return why + "; a part of the record is left at its end";
  return why;
}

}  // namespace

bool appendRecord(std::string_view record) {
  const auto path = logPath();
  if (!path) {
    reportOnce("no folder for it: set TEV_RESULTS, XDG_DATA_HOME or HOME");
    return false;
  }
  const fs::path folder = path->parent_path();
  if (dos::insideDataDirectory(folder)) {
    reportOnce(folder.string() + " is inside the data directory, which the programs never write");
    return false;
  }
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) {
    reportOnce(folder.string() + ": the folder cannot be made: " + error.message());
    return false;
  }
  std::string why;
  const int file = openLog(*path, why);
  if (file < 0) {
    reportOnce(path->string() + ": " + why);
    return false;
  }
  why = appendLine(file, std::string(record) + "\n");
  if (::close(file) != 0 && why.empty()) why = std::strerror(errno);
  if (!why.empty()) {
    reportOnce(path->string() + ": " + why);
    return false;
  }
  return true;
}

std::string jsonString(std::string_view text) {
  std::string out = "\"";
  const std::u8string_view utf8(reinterpret_cast<const char8_t*>(text.data()), text.size());
  for (std::size_t at = 0; at < utf8.size();) {
    const std::size_t start = at;
    const char32_t c = text::decodeUtf8(utf8, at);
    if (c == U'"' || c == U'\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
      out += escaped;
    } else if (c == 0xFFFD) {
      out += "\\ufffd";
    } else {
      out.append(text.substr(start, at - start));
    }
  }
  return out + "\"";
}

}  // namespace results
