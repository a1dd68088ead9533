#include "platform/host/console_tee.h"

#include <unistd.h>

#include <string>
#include <string_view>

#include "platform/text/cp866.h"

namespace host {
namespace {

struct Tee {
  int descriptor;
  machine::Video* video;
  std::string pending;  // the start of a character split between two writes
};

ssize_t writeBoth(void* cookie, const char* bytes, size_t size) {
  Tee& tee = *static_cast<Tee*>(cookie);
  for (size_t done = 0; done < size;) {
    const ssize_t put = ::write(tee.descriptor, bytes + done, size - done);
    if (put <= 0) break;  // the terminal is gone; the screen still shows the text
    done += static_cast<size_t>(put);
  }
  tee.pending.append(bytes, size);
  std::size_t used = 0;
  const std::string screen =
      screenText(std::u8string_view(reinterpret_cast<const char8_t*>(tee.pending.data()), tee.pending.size()), &used);
  tee.pending.erase(0, used);
  tee.video->writeText(screen);
  return static_cast<ssize_t>(size);
}

int closeTee(void* cookie) {
  delete static_cast<Tee*>(cookie);
  return 0;
}

}  // namespace

std::string screenText(std::u8string_view text, std::size_t* used) {
  std::string screen;
  std::size_t at = 0;
  while (at < text.size()) {
    // A lead byte whose character has not fully arrived waits for the next write.
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    if (at + length > text.size()) break;
    const int byte = text::cp866FromUnicode(text::decodeUtf8(text, at));
    if (byte >= 0) screen += static_cast<char>(byte);
  }
  if (used) *used = at;
  return screen;
}

std::FILE* openConsoleTee(int descriptor, machine::Video& video) {
  auto* tee = new Tee{descriptor, &video, {}};
  std::FILE* stream = fopencookie(tee, "w", {nullptr, writeBoth, nullptr, closeTee});
  if (!stream) delete tee;
  return stream;
}

}  // namespace host
