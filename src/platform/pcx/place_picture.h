#pragma once
// Putting a picture from any source onto an area of pixels (a page, an image buffer) with
// its top-left corner at (x, y), clipped to the area. A picture larger than the area is
// refused before any of its data is read: what its header declares, not the bytes it has,
// would set the time it takes. The data is read twice: once to find every fault and the
// colours, then to place the visible part, so that a damaged picture changes nothing. The
// end of the run asked for (a signal, the window closed) is served between rows.

#include <algorithm>
#include <cstdint>

#include "platform/machine/machine.h"
#include "platform/pcx/colours.h"
#include "platform/pcx/picture_reader.h"
#include "platform/pcx/toolkit.h"
#include "platform/pcx/toolkit_state.h"

namespace pcx {

// `put(x, y, indices, count)` takes a run of pixels inside the area.
template <class Source, class Put>
int placePicture(Source& source, int x, int y, int areaWidth, int areaHeight, Put&& put) {
  Header header;
  if (const int status = readHeader(source, header); status < 0) return status;
  if (header.width > areaWidth || header.height > areaHeight) return result::TooLarge;
  const auto servePendingEnd = [] { toolkitMachine().endRunIfQuitRequested(); };
  ColourMap colours = headerColours(header);
  const int checked = readRows(
      source, header, colours, false, Columns{}, header.height, header.height, {}, [](int, const std::uint8_t*) {},
      servePendingEnd);
  if (checked < 0) return checked;
  if (header.form == Form::Indexed8) readPaletteTrailer(source, colours);

  const long long left = x, top = y;
  const int first = static_cast<int>(std::clamp(-left, 0LL, static_cast<long long>(header.width)));
  const int end = static_cast<int>(std::clamp(areaWidth - left, 0LL, static_cast<long long>(header.width)));
  const int firstRow = static_cast<int>(std::clamp(-top, 0LL, static_cast<long long>(header.height)));
  const int endRow = static_cast<int>(std::clamp(areaHeight - top, 0LL, static_cast<long long>(header.height)));
  if (first >= end || firstRow >= endRow) return result::Ok;

  const Columns columns(header, first, end);
  const auto work = rowWork();
  if (workSize(header, columns) > work.size() || !source.restart()) return result::ReadError;
  return readRows(
      source, header, colours, !header.sixteenColour(), columns, firstRow, endRow, work,
      [&](int row, const std::uint8_t* indices) {
        put(static_cast<int>(left + first), static_cast<int>(top + row), indices, columns.count());
      },
      servePendingEnd);
}

}  // namespace pcx
