/*
 * Scales 32-bit pictures in two steps: sharpSampling works out for one axis which source pixels
 * each output position blends, and scalePicture applies one such sampling across and one down.
 * Source rows are widened into `rows` on demand and kept there, then blended in pairs into the
 * output. Both rely on a non-zero weight meaning that the next source pixel exists.
 */
#include "platform/host/scaling.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace host {
namespace {

constexpr int kWeightOne = 256;

// Blends two bytes at a time in 16-bit lanes. The weights sum to 256, so a lane reaches at most
// 255 * 256 = 65280 and never carries into its neighbour.
std::uint32_t blend(std::uint32_t a, std::uint32_t b, std::uint32_t weight) {
  const std::uint32_t keep = kWeightOne - weight;
  const std::uint32_t evenBytes = ((a & 0x00FF00FFu) * keep + (b & 0x00FF00FFu) * weight) >> 8 & 0x00FF00FFu;
  const std::uint32_t oddBytes = (((a >> 8) & 0x00FF00FFu) * keep + ((b >> 8) & 0x00FF00FFu) * weight) & 0xFF00FF00u;
  return evenBytes | oddBytes;
}

}  // namespace

AxisSampling sharpSampling(int sourceLength, int outputLength) {
  AxisSampling sampling;
  if (sourceLength <= 0 || outputLength <= 0) return sampling;
  // Rounded up: 200 pixels to 480 give 3 times, 600 enlarged. Output pixel 2 then has its centre
  // at 2.625, between enlarged pixels 2 and 3, which are source pixels 0 and 1: from 0, weight
  // 160.
  const int times = std::max(1, (outputLength + sourceLength - 1) / sourceLength);
  const int enlarged = sourceLength * times;
  sampling.from.resize(static_cast<std::size_t>(outputLength));
  sampling.weight.resize(static_cast<std::size_t>(outputLength));
  for (int i = 0; i < outputLength; ++i) {
    // The centre of output pixel i in the enlarged picture, as a smooth reduction samples it.
    const double centre = std::clamp((i + 0.5) * enlarged / outputLength - 0.5, 0.0, static_cast<double>(enlarged - 1));
    const int first = static_cast<int>(centre);
    const int second = std::min(first + 1, enlarged - 1);
    const auto weight = static_cast<std::uint16_t>(std::lround((centre - first) * kWeightOne));
    sampling.from[static_cast<std::size_t>(i)] = first / times;
    // Two enlarged pixels of one source pixel need no blend. At the picture's end `second` is
    // clamped to the same source pixel, so the weight is 0 there and from + 1 is never read past
    // the end.
    sampling.weight[static_cast<std::size_t>(i)] =
        second / times == first / times ? 0 : std::min<std::uint16_t>(weight, kWeightOne - 1);
  }
  return sampling;
}

void scalePicture(const std::uint32_t* source, int sourceWidth, const AxisSampling& across, const AxisSampling& down,
                  void* output, int pitch, std::vector<std::uint32_t>& rows) {
  const std::size_t width = across.from.size();
  if (width == 0 || down.from.empty()) return;
  // Each source row scaled across once, the first time a row of the output needs it.
  const int rowsNeeded = down.from.back() + 2;
  if (width != static_cast<std::size_t>(sourceWidth)) rows.resize(width * static_cast<std::size_t>(rowsNeeded));
  int lastScaled = -1;
  const auto scaledRow = [&](int row) -> const std::uint32_t* {
    if (width == static_cast<std::size_t>(sourceWidth))
      return source + width * static_cast<std::size_t>(row);  // kept as it is
    std::uint32_t* wide = rows.data() + width * static_cast<std::size_t>(row);
    // Rows are widened in order, skipped ones included, and stay in place, so pointers handed out
    // earlier remain valid.
    for (; lastScaled < row; ++lastScaled) {
      const std::uint32_t* in = source + static_cast<std::size_t>(sourceWidth) * (lastScaled + 1);
      std::uint32_t* out = rows.data() + width * static_cast<std::size_t>(lastScaled + 1);
      for (std::size_t x = 0; x < width; ++x) {
        const int from = across.from[x];
        const std::uint16_t weight = across.weight[x];
        out[x] = weight == 0 ? in[from] : blend(in[from], in[from + 1], weight);
      }
    }
    return wide;
  };
  auto* line = static_cast<std::uint8_t*>(output);
  for (std::size_t y = 0; y < down.from.size(); ++y, line += pitch) {
    auto* out = reinterpret_cast<std::uint32_t*>(line);
    const int from = down.from[y];
    const std::uint16_t weight = down.weight[y];
    if (weight == 0) {
      std::memcpy(out, scaledRow(from), width * sizeof(std::uint32_t));
      continue;
    }
    const std::uint32_t* lower = scaledRow(from + 1);
    const std::uint32_t* upper = scaledRow(from);
    for (std::size_t x = 0; x < width; ++x) out[x] = blend(upper[x], lower[x], weight);
  }
}

}  // namespace host
