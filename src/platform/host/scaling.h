#pragma once
// The sharp scaling of the page to the window's picture area: the page enlarged by whole
// pixels to at least the area's size, then reduced smoothly to it, so that every pixel of
// the page keeps its size in the window but for one blended edge where the sizes do not
// divide. Done in one pass from the page's pixels to the area's.

#include <cstdint>
#include <vector>

namespace host {

// One axis: output position i blends source position from[i] with the next one by
// weight[i] / 256; weight 0 is the source pixel itself.
struct AxisSampling {
  std::vector<int> from;
  std::vector<std::uint16_t> weight;
};
AxisSampling sharpSampling(int sourceLength, int outputLength);

// Pixels of 32 bits whose four bytes are blended each on its own, whatever the format.
// `source` holds rows of sourceWidth pixels; `rows` is working space. A sampling across of
// the source's own width leaves the rows as they are.
void scalePicture(const std::uint32_t* source, int sourceWidth, const AxisSampling& across, const AxisSampling& down,
                  void* output, int pitch, std::vector<std::uint32_t>& rows);

}  // namespace host
