#pragma once
// Reading the scan lines of a PCX picture from any byte source, keeping only the pixels a
// caller asks for. Runs may cross planes and scan lines; a count byte of C0h is a run of
// none; a run reaching past the picture ends with it. Every loop consumes input, so a
// damaged picture ends with the data, and nothing is written outside the caller's work.
//
// A Source has `int next()` (a byte, or -1 when the data ends or cannot be read) and
// `bool readPaletteAtEnd(std::uint8_t* rgb)` (the 768 palette bytes at the end of the
// picture's bytes, when that end is known).

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

#include "platform/pcx/colours.h"
#include "platform/pcx/format.h"
#include "platform/pcx/toolkit.h"

namespace pcx {

// The columns [first, end) of a picture a caller wants, and the plane bytes holding them.
struct Columns {
  int first = 0;
  int end = 0;
  std::size_t fromByte = 0;
  std::size_t toByte = 0;
  int skip = 0;  // pixels of the first kept byte left of `first`

  Columns() = default;
  Columns(const Header& header, int firstColumn, int endColumn);
  std::size_t bytesPerPlane() const { return toByte - fromByte; }
  int count() const { return end - first; }
};

// Bytes of work memory reading `columns` of a picture takes.
std::size_t workSize(const Header& header, const Columns& columns);

// Turns the kept plane bytes of one scan line into palette indices; returns where the
// pixels of `columns` start inside `scratch`.
const std::uint8_t* convertRow(const Header& header, const ColourMap& colours, bool mapColours, const Columns& columns,
                               const std::uint8_t* planes, std::uint8_t* scratch);

template <class Source>
class RowReader {
 public:
  RowReader(Source& source, const Header& header) : source_(source), header_(header) {}

  // Decodes one scan line, keeping bytes [fromByte, toByte) of each plane, plane after
  // plane, at `out`. False when the data ends first.
  bool readRow(const Columns& columns, std::uint8_t* out) {
    const std::size_t perLine = static_cast<std::size_t>(header_.bytesPerLine);
    const std::size_t kept = columns.bytesPerPlane();
    int plane = 0;
    std::size_t index = 0;  // within the plane's line
    auto store = [&](std::size_t count, std::uint8_t value) {
      while (count > 0) {
        const std::size_t take = std::min(count, perLine - index);
        const std::size_t lo = std::max(index, columns.fromByte), hi = std::min(index + take, columns.toByte);
        if (lo < hi) std::memset(out + plane * kept + (lo - columns.fromByte), value, hi - lo);
        index += take;
        count -= take;
        if (index == perLine) {
          index = 0;
          ++plane;
        }
      }
    };
    std::size_t left = header_.bytesPerRow();
    while (left > 0) {
      if (runLeft_ == 0) {
        const int byte = source_.next();
        if (byte < 0) return false;
        if (header_.compressed && byte >= 0xC0) {
          const int value = source_.next();
          if (value < 0) return false;
          runLeft_ = static_cast<unsigned>(byte & 0x3F);
          runValue_ = static_cast<std::uint8_t>(value);
          continue;
        }
        store(1, static_cast<std::uint8_t>(byte));
        --left;
        continue;
      }
      const std::size_t take = std::min<std::size_t>(runLeft_, left);
      store(take, runValue_);
      runLeft_ -= static_cast<unsigned>(take);
      left -= take;
    }
    return true;
  }

 private:
  Source& source_;
  const Header& header_;
  unsigned runLeft_ = 0;
  std::uint8_t runValue_ = 0;
};

// Reads the header at the source's first byte.
template <class Source>
int readHeader(Source& source, Header& header) {
  std::uint8_t bytes[kHeaderSize];
  std::size_t count = 0;
  for (int byte; count < kHeaderSize && (byte = source.next()) >= 0;) bytes[count++] = static_cast<std::uint8_t>(byte);
  return parseHeader(std::span<const std::uint8_t>(bytes, count), header);
}

inline void nothingBetweenRows() {}

// Reads scan lines [0, endRow) of a picture whose header has been read from `source`.
// Rows from firstRow on are handed to `sink(row, indices)` with the pixels of `columns`;
// the others are decoded and dropped. `work` holds workSize(header, columns) bytes.
// `betweenRows()` is called before each row.
template <class Source, class Sink, class BetweenRows = void (*)()>
int readRows(Source& source, const Header& header, const ColourMap& colours, bool mapColours, const Columns& columns,
             int firstRow, int endRow, std::span<std::uint8_t> work, Sink&& sink,
             BetweenRows&& betweenRows = nothingBetweenRows) {
  RowReader<Source> reader(source, header);
  std::uint8_t* planes = work.data();
  std::uint8_t* scratch = planes + columns.bytesPerPlane() * header.planes;
  for (int row = 0; row < endRow; ++row) {
    betweenRows();
    if (!reader.readRow(columns, planes)) return result::ReadError;
    if (row >= firstRow && row < endRow && columns.count() > 0) {
      sink(row, convertRow(header, colours, mapColours, columns, planes, scratch));
    }
  }
  return result::Ok;
}

// The 256-colour palette that follows the data of an 8-bit picture, or else the one at the
// end of its bytes; false when there is neither.
template <class Source>
bool readPaletteTrailer(Source& source, ColourMap& colours) {
  std::uint8_t rgb[kPaletteTrailerSize - 1];
  bool found = source.next() == kPaletteTrailerMark;
  for (std::size_t i = 0; found && i < sizeof rgb; ++i) {
    const int byte = source.next();
    found = byte >= 0;
    rgb[i] = static_cast<std::uint8_t>(byte);
  }
  if (!found && !source.readPaletteAtEnd(rgb)) return false;
  colours = mappedColours(rgb);
  return true;
}

}  // namespace pcx
