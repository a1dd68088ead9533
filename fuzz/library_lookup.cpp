// Any bytes as an image library: pictures looked up, drawn and loaded into a picture buffer.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "fuzz_machine.h"
#include "platform/machine/dos.h"

namespace {

// The data directory: a fresh directory of its own, entered once.
void enterDataDirectory() {
  static const bool entered = [] {
    char name[] = "/tmp/tev-fuzz-library-XXXXXX";
    return mkdtemp(name) != nullptr && chdir(name) == 0;
  }();
  if (!entered) abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::fuzzMachine();
  enterDataDirectory();
  const dos::Handle file = dos::create("fuzz.pdf");
  if (file < 0) abort();
  dos::write(file, data, size);
  dos::close(file);

  for (const char* name : {"var.pcx", "Tit_04_R.pcx", "p01.pcx", "abc", "toolongname.pcx"}) {
    pcx::showLibraryImage("fuzz.pdf", name, 5, 5, 0);
  }
  int handle = 0;
  if (pcx::createImageBuffer(1, &handle, pcx::kEga640x350, 640, 350) == pcx::result::Ok) {
    pcx::loadLibraryImageToBuffer("fuzz.pdf", "tit_04_r.pcx", handle);
    pcx::showImageBufferRegion(handle, 100, 40, 100, 40, 300, 200, 0);
    pcx::freeImageBuffer(handle);
  }
  return 0;
}
