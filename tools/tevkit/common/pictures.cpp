#include "common/pictures.h"

#include "platform/machine/video.h"
#include "platform/pcx/format.h"

namespace tevkit {

bool decodeScreenPicture(std::span<const std::uint8_t> file, pcx::Image& image, std::string* why) {
  pcx::Header header;
  if (pcx::parseHeader(file, header) < 0) {
    *why = "not a readable PCX picture";
    return false;
  }
  if (header.width > machine::kScreenWidth || header.height > machine::kScreenHeight) {
    *why = "too large: " + std::to_string(header.width) + " x " + std::to_string(header.height) + ", larger than the " +
           std::to_string(machine::kScreenWidth) + " x " + std::to_string(machine::kScreenHeight) + " screen";
    return false;
  }
  if (pcx::decode(file, image) < 0) {
    *why = "not a readable PCX picture";
    return false;
  }
  return true;
}

}  // namespace tevkit
