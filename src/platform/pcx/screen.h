#pragma once
// The toolkit's access to the machine's video pages.

#include <cstdint>

namespace pcx {

// A run of pixels on a page, inside it, written the way the graphics controller combines them.
void drawRun(int page, int x, int y, const std::uint8_t* indices, int count);

}  // namespace pcx
