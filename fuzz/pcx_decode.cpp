// Any bytes as a PCX picture: decoded to an image, and drawn from memory at a few corners.
#include <cstddef>
#include <cstdint>

#include "fuzz_machine.h"
#include "platform/pcx/codec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::fuzzMachine();
  pcx::Image image;
  if (pcx::decode({data, size}, image) == pcx::result::Ok &&
      image.pixels.size() != static_cast<std::size_t>(image.width) * image.height) {
    __builtin_trap();
  }
  const auto length = static_cast<unsigned>(size);
  pcx::showImageData(data, length, 0, 0, 0);
  pcx::showImageData(data, length, -7, 300, 1);
  pcx::showImageData(data, length, 633, -2, 0);
  return 0;
}
