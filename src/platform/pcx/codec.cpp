/*
 * Converts whole pictures between PCX files in memory and palette indices. Decoding checks the
 * header and the amount of data before it allocates the pixels, and fills the caller's image only
 * at the end, so a failure leaves that image as it was. Encoding puts a header in front and
 * appends each row's bytes as they are produced.
 */
#include "platform/pcx/codec.h"

#include "platform/pcx/memory_source.h"
#include "platform/pcx/picture_reader.h"
#include "platform/pcx/row_encoder.h"

namespace pcx {

namespace {

// Whether the data can hold the picture at all: two bytes of runs give at most 63.
bool canHold(const Header& header, std::size_t dataBytes) {
  // The ratio of 63 to 2 is rounded up to 32: a picture of 112000 bytes needs at least 3500 bytes
  // of compressed data. This keeps a tiny file from asking for a huge buffer.
  const std::size_t needed = header.bytesPerRow() * static_cast<std::size_t>(header.height);
  return header.compressed ? needed <= 32 * dataBytes : needed <= dataBytes;
}

}  // namespace

int decode(std::span<const std::uint8_t> file, Image& image) {
  Header header;
  if (const int status = parseHeader(file, header); status < 0) return status;
  // The subtraction cannot wrap, as parseHeader has already refused files shorter than a header.
  if (!canHold(header, file.size() - kHeaderSize)) return result::ReadError;

  const Columns columns(header, 0, header.width);
  std::vector<std::uint8_t> work(workSize(header, columns));
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(header.width) * header.height);
  const auto width = static_cast<std::size_t>(header.width);
  ColourMap colours = headerColours(header);
  // 8-bit colours come after the data: those pixels are mapped once it has been read.
  const bool indexed8 = header.form == Form::Indexed8;
  MemorySource source(file);
  source.restart();
  const int status = readRows(source, header, colours, !header.sixteenColour() && !indexed8, columns, 0, header.height,
                              work, [&](int row, const std::uint8_t* indices) {
                                std::memcpy(pixels.data() + static_cast<std::size_t>(row) * width, indices, width);
                              });
  if (status < 0) return status;
  if (indexed8) {
    readPaletteTrailer(source, colours);
    // Until here these pixels are raw 8-bit values, not palette indices.
    for (auto& pixel : pixels) pixel = colours[pixel];
  }
  image.width = header.width;
  image.height = header.height;
  image.pixels = std::move(pixels);
  return result::Ok;
}

std::vector<std::uint8_t> encode(const Image& image) {
  const int bytesPerLine = evenBytesPerLine(image.width);
  const auto header = sixteenColourHeader(image.width, image.height, bytesPerLine);
  std::vector<std::uint8_t> file(header.begin(), header.end());
  const auto width = static_cast<std::size_t>(image.width);
  for (int row = 0; row < image.height; ++row) {
    const std::uint8_t* pixels = image.pixels.data() + static_cast<std::size_t>(row) * width;
    encodeRow(
        bytesPerLine,
        [&](int i) {
          // Eight pixels, one byte each, go out together. Those past the width stay 0: at width
          // 10, the second group copies two pixels and leaves six at 0.
          std::uint64_t eight = 0;
          const auto first = static_cast<std::size_t>(8 * i);
          if (first < width) std::memcpy(&eight, pixels + first, std::min<std::size_t>(8, width - first));
          return eight;
        },
        [&](std::uint8_t byte) { file.push_back(byte); });
  }
  return file;
}

}  // namespace pcx
