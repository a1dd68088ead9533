/*
 * Translates between the PCX header's bytes, with words stored low byte first, and the fields the
 * decoder works with. A header that parses has a width and height of at least 1, a known form and
 * lines long enough for their pixels, and the row code can rely on that.
 */
#include "platform/pcx/format.h"

#include "platform/machine/video.h"
#include "platform/pcx/toolkit.h"

namespace pcx {

namespace {

int word(std::span<const std::uint8_t> bytes, std::size_t at) { return bytes[at] | (bytes[at + 1] << 8); }

void putWord(std::span<std::uint8_t> bytes, std::size_t at, int value) {
  bytes[at] = static_cast<std::uint8_t>(value);
  bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

// Sorts the pairs of depth and planes into four forms; for other pairs, such as 4 bits in 2
// planes, it returns false and leaves the form unset.
bool formOf(int bitsPerPixel, int planes, Form& form) {
  if (bitsPerPixel == 1 && planes >= 1 && planes <= 4)
    form = Form::Planar;
  else if ((bitsPerPixel == 2 || bitsPerPixel == 4) && planes == 1)
    form = Form::Packed;
  else if (bitsPerPixel == 8 && planes == 1)
    form = Form::Indexed8;
  else if (bitsPerPixel == 8 && (planes == 3 || planes == 4))
    form = Form::Rgb;
  else
    return false;
  return true;
}

}  // namespace

int parseHeader(std::span<const std::uint8_t> bytes, Header& header) {
  if (bytes.empty()) return result::ReadError;
  // The mark is checked before the length, so that a short file of another kind is reported as not
  // PCX rather than as damaged.
  if (bytes[0] != kManufacturer) return result::NotPcx;
  if (bytes.size() < kHeaderSize) return result::ReadError;
  header.version = bytes[1];
  if (bytes[2] > 1) return result::ReadError;
  header.compressed = bytes[2] == 1;
  header.bitsPerPixel = bytes[3];
  header.planes = bytes[65];
  header.bytesPerLine = word(bytes, 66);
  const int xmin = word(bytes, 4), ymin = word(bytes, 6), xmax = word(bytes, 8), ymax = word(bytes, 10);
  if (xmax < xmin || ymax < ymin) return result::ReadError;
  // Both corners belong to the picture: 0 to 639 is 640 pixels.
  header.width = xmax - xmin + 1;
  header.height = ymax - ymin + 1;
  if (!formOf(header.bitsPerPixel, header.planes, header.form)) return result::ReadError;
  // Padding at the end of a line is allowed, pixels missing from it are not.
  if (static_cast<long>(header.bytesPerLine) * 8 < static_cast<long>(header.width) * header.bitsPerPixel) {
    // For example, 10 pixels of 1 bit need 10 bits, so a line of one byte is refused and a line of
    // two is accepted.
    return result::ReadError;
  }
  for (std::size_t i = 0; i < header.palette.size(); ++i) header.palette[i] = bytes[16 + i];
  return result::Ok;
}

std::array<std::uint8_t, kHeaderSize> sixteenColourHeader(int width, int height, int bytesPerLine) {
  // Bytes not set below stay 0, among them the top left corner, which is why the other corner is
  // the size less one.
  std::array<std::uint8_t, kHeaderSize> bytes{};
  bytes[0] = kManufacturer;
  bytes[1] = 5;  // version 5: palette information present
  bytes[2] = 1;  // run-length encoded
  bytes[3] = 1;  // bits a pixel in each plane
  putWord(bytes, 8, width - 1);
  putWord(bytes, 10, height - 1);
  putWord(bytes, 12, 72);  // resolution in dots per inch
  putWord(bytes, 14, 72);
  for (std::size_t i = 0; i < machine::kEgaPalette.size(); ++i) {
    bytes[16 + 3 * i] = machine::kEgaPalette[i].r;
    bytes[17 + 3 * i] = machine::kEgaPalette[i].g;
    bytes[18 + 3 * i] = machine::kEgaPalette[i].b;
  }
  bytes[65] = 4;
  putWord(bytes, 66, bytesPerLine);
  putWord(bytes, 68, 1);  // colour palette
  putWord(bytes, 70, machine::kScreenWidth);
  putWord(bytes, 72, machine::kScreenHeight);
  return bytes;
}

}  // namespace pcx
