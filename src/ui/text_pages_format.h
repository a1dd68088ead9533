#pragma once
// Text data pages (".tdf") as they lie on disk: code page 866 lines ended by CR LF. A line
// starting with '@' is a page's header: "@gNN" shows picture pNN.pcx of the incident's
// library, "@tNNCC" a text page of the CC lines after it. A text line starting with '#' is
// drawn in the colour of its next two digits, without them.

#include <cstddef>

namespace ui::text_pages_format {

inline constexpr char kHeaderMark = '@';
inline constexpr char kColourMark = '#';

// The viewer's table finds the first 29 headers again with PgUp, within the first 65535
// bytes its 16-bit offsets reach; pages beyond are still reached with PgDn.
inline constexpr int kMaxPages = 29;
inline constexpr std::size_t kTableReach = 65535;

// A line is read into 80 bytes: 78 characters, the line feed and the zero. A longer one is
// read on as the next line.
inline constexpr std::size_t kLineBytes = 80;
inline constexpr std::size_t kMaxLineLength = kLineBytes - 2;

}  // namespace ui::text_pages_format
