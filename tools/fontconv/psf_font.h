#pragma once
// Console fonts in the PSF formats (versions 1 and 2) with their Unicode tables.

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace fontconv {

struct PsfFont {
  int width = 0;
  int height = 0;
  int bytesPerRow = 0;
  std::vector<std::uint8_t> bitmaps;  // glyph after glyph, rows top down, bit 7 leftmost
  std::map<char32_t, int> glyphOf;    // the first glyph the Unicode table gives a character

  int glyphCount() const { return static_cast<int>(bitmaps.size()) / (height * bytesPerRow); }
  std::span<const std::uint8_t> glyph(int index) const {
    return std::span(bitmaps).subspan(static_cast<std::size_t>(index) * height * bytesPerRow, height * bytesPerRow);
  }
};

// A font from the bytes of a PSF file; nothing, with the reason in *error, for a file
// that is not one or is cut short.
std::optional<PsfFont> parsePsf(std::span<const std::uint8_t> file, std::string* error);

// The bytes of a file, gunzipped when it is compressed; at most maxBytes.
std::optional<std::vector<std::uint8_t>> readMaybeGzipped(const std::string& path, std::size_t maxBytes,
                                                          std::string* error);

}  // namespace fontconv
