#include "platform/results/results_log.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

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

bool appendRecord(std::string_view record) {
  const auto path = logPath();
  if (!path) {
    reportOnce("no folder for it: set TEV_RESULTS, XDG_DATA_HOME or HOME");
    return false;
  }
  std::error_code error;
  fs::create_directories(path->parent_path(), error);
  // Only a regular file is written: opening a pipe of the name would wait for its reader,
  // holding the end of the test, deaf to signals.
  const int file = ::open(path->c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0644);
  if (file < 0) {
    reportOnce(path->string() + ": " + (errno == ENXIO ? "not a regular file" : std::strerror(errno)));
    return false;
  }
  struct stat info {};
  if (fstat(file, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(file);
    reportOnce(path->string() + ": not a regular file");
    return false;
  }
  const std::string line = std::string(record) + "\n";
  const ssize_t written = ::write(file, line.data(), line.size());
  const int writeError = errno;
  ::close(file);
  if (written != static_cast<ssize_t>(line.size())) {
    reportOnce(path->string() + ": " + (written < 0 ? std::strerror(writeError) : "written in part"));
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
