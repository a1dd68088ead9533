// On the desktop the user's host is the SDL window.
#include <unistd.h>

#include <cstdio>

#include "platform/host/console_tee.h"
#include "platform/host/sdl_host.h"
#include "platform/host/window_host.h"

namespace host {

std::unique_ptr<machine::HostInterface> createWindowHost(const char* title, std::string* error) {
  return createSdlHost(title, error);
}

std::unique_ptr<machine::HostInterface> createWindowChildHost() { return createSdlChildHost(); }

void teeStandardOutput(machine::Video& video) {
  if (std::FILE* tee = openConsoleTee(STDOUT_FILENO, video)) {
    std::fflush(stdout);
    setvbuf(tee, nullptr, _IOLBF, 0);
    stdout = tee;
  }
}

}  // namespace host
