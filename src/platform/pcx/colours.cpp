/*
 * Builds the tables that turn raw pixel values into palette indices, by the form and version in
 * the header. Each entry is 0 to 15, so a mapped pixel can go to video memory as it is.
 */
#include "platform/pcx/colours.h"

#include <algorithm>

#include "platform/machine/video.h"

namespace pcx {

std::uint8_t nearestEgaColour(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  std::uint8_t best = 0;
  long bestDistance = -1;
  for (std::size_t i = 0; i < machine::kEgaPalette.size(); ++i) {
    const auto& c = machine::kEgaPalette[i];
    const long dr = r - c.r, dg = g - c.g, db = b - c.b;
    const long distance = dr * dr + dg * dg + db * db;
    // The strict comparison lets the lower index win a tie; -1 means that nothing has been
    // compared yet.
    if (bestDistance < 0 || distance < bestDistance) {
      bestDistance = distance;
      best = static_cast<std::uint8_t>(i);
    }
  }
  return best;
}

ColourMap identityColours() {
  ColourMap colours{};
  for (std::size_t i = 0; i < colours.size(); ++i) colours[i] = static_cast<std::uint8_t>(i & 0x0F);
  return colours;
}

ColourMap mappedColours(std::span<const std::uint8_t> rgb) {
  ColourMap colours{};
  // A palette of 48 bytes sets 16 entries; the values above them stay 0, black.
  const std::size_t entries = std::min(colours.size(), rgb.size() / 3);
  for (std::size_t i = 0; i < entries; ++i) colours[i] = nearestEgaColour(rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]);
  return colours;
}

ColourMap headerColours(const Header& header) {
  if (header.sixteenColour()) return identityColours();
  if (header.form == Form::Indexed8) {
    ColourMap grey{};
    for (std::size_t i = 0; i < grey.size(); ++i) {
      const auto level = static_cast<std::uint8_t>(i);
      // Levels 0 to 42 become 0, 43 to 127 become 8, 128 to 212 become 7, and the rest 15.
      grey[i] = nearestEgaColour(level, level, level);
    }
    return grey;
  }
  // Version 3 files carry no palette: the adapter's default one applies.
  const bool hasPalette = header.version != 3;
  ColourMap colours = hasPalette ? mappedColours(header.palette) : identityColours();
  // A monochrome picture without a usable palette is white on black.
  if (header.form == Form::Planar && header.planes == 1 && (!hasPalette || colours[0] == colours[1])) {
    // If both values had the same colour the picture would be invisible, and the identity map
    // would show it in blue on black.
    colours[0] = 0;
    colours[1] = 15;
  }
  return colours;
}

}  // namespace pcx
