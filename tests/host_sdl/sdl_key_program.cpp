// A program for the SDL host tests. "keys N" says "ready" once its window is open, then
// reads N keys (any number when N is 0) and prints each one's scan code and character;
// "parent" starts itself as a child reading one key on the shared machine; "picture N" shows
// a picture with marked corners before it reads. Its teardown
// says "teardown", so that a test sees the run end through it.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/session.h"
#include "platform/machine/bios.h"
#include "platform/machine/dos.h"

namespace {

void say(const char* line) {
  std::printf("%s\n", line);
  std::fflush(stdout);
}

void readKeys(int count) {
  for (int i = 0; count == 0 || i < count; ++i) {
    const machine::KeyEntry key = bios::readKey();
    std::printf("key %02X %02X\n", key.scanCode, key.character);
    std::fflush(stdout);
  }
}

}  // namespace

int main(int argc, char** argv) {
  host::Session session;
  machine::Machine& machine = session.machine();
  machine.setTeardown([](int) { say("teardown"); });
  machine.video().setMode(machine::VideoMode::Graphics);
  const std::string_view mode = argc > 1 ? argv[1] : "keys";
  if (mode == "parent") {
    say("ready");
    const std::vector<std::string> arguments = {argv[0], "keys", "1"};
    const int status = dos::spawnAndWait("TEST_SDL_KEY_PROGRAM.EXE", arguments);
    std::printf("child exit %d\n", status);
    session.end(0);
  }
  if (mode == "picture") {
    // Blue, with a yellow square at the top-left corner and a light red one at the bottom-right.
    machine::Page& page = machine.video().page(0);
    for (int y = 0; y < machine::kScreenHeight; ++y)
      for (int x = 0; x < machine::kScreenWidth; ++x) {
        const bool topLeft = x < 40 && y < 40;
        const bool bottomRight = x >= machine::kScreenWidth - 40 && y >= machine::kScreenHeight - 40;
        page[y][x] = topLeft ? 14 : bottomRight ? 12 : 1;
      }
  }
  if (!session.isChild()) say("ready");
  readKeys(argc > 2 ? std::atoi(argv[2]) : 0);
  session.end(0);
}
