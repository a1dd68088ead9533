#include "common/progress_line.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace tevkit {
namespace {

constexpr auto kInterval = std::chrono::milliseconds(100);

}  // namespace

ProgressLine::ProgressLine() : terminal_(::isatty(STDERR_FILENO) == 1) {}

ProgressLine::~ProgressLine() { clear(); }

void ProgressLine::show(const std::string& text) {
  if (!terminal_) return;
  const auto now = std::chrono::steady_clock::now();
  if (shown_ && now - last_ < kInterval) return;
  last_ = now;
  shown_ = true;
  const int cause = errno;
  // Back to the line's start, the text, the rest of the line erased.
  std::fprintf(stderr, "\r%s\x1b[K", text.c_str());
  std::fflush(stderr);
  errno = cause;
}

void ProgressLine::clear() {
  if (!shown_) return;
  const int cause = errno;
  std::fputs("\r\x1b[K", stderr);
  std::fflush(stderr);
  shown_ = false;
  errno = cause;
}

}  // namespace tevkit
