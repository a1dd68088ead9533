// Stands in for the test program: attaches to the parent's machine, paints both pages,
// writes the arguments it was given to "arguments.txt" and ends with the exit code in
// STAND_IN_EXIT_CODE.
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "platform/host/session.h"

int main(int argc, char** argv) {
  host::Session session;
  machine::Video& video = session.machine().video();
  for (int page = 0; page < machine::kPageCount; ++page) std::memset(video.page(page), 5, sizeof(machine::Page));
  std::ofstream arguments("arguments.txt");
  for (int i = 0; i < argc; ++i) arguments << argv[i] << (i + 1 < argc ? " " : "");
  const char* code = std::getenv("STAND_IN_EXIT_CODE");
  return code ? std::atoi(code) : 0;
}
