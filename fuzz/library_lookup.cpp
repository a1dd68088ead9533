// Any bytes as an image library: pictures looked up, drawn and loaded into a picture buffer.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "fuzz_machine.h"
#include "platform/machine/dos.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::fuzzMachine();
  fuzzing::writeDataFile("fuzz.pdf", data, size);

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
