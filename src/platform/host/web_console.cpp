// Standard output in a page goes to the page's console a line at a time; the page hands
// each line back here, and it is shown on the text screen too.
#include "platform/host/console_tee.h"
#include "platform/host/window_host.h"

namespace host {
namespace {

machine::Video* shownOn = nullptr;

}  // namespace

void teeStandardOutput(machine::Video& video) { shownOn = &video; }

}  // namespace host

extern "C" void tev_web_console_line(const char* utf8) {
  if (!host::shownOn) return;
  const std::string line = std::string(utf8) + "\n";
  host::shownOn->writeText(
      host::screenText(std::u8string_view(reinterpret_cast<const char8_t*>(line.data()), line.size())));
}
