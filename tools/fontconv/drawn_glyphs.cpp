/*
 * Holds hand-drawn bitmaps as rows of text and turns them into font bytes. drawnGlyphs picks the
 * set for a cell height, and bitmapOf packs one of its glyphs into a byte per row, the layout that
 * buildTable copies into a table when the font has no such character.
 */
#include "drawn_glyphs.h"

namespace fontconv {
namespace {

// 8 x 8: the arrows as wide as the font's triangles ▲ and ▼, the sign ≡ as its "=" with a third bar.
constexpr std::string_view kRight8[] = {
    "........", "##......", "####....", "######..", "####....", "##......", "........", "........",
};
constexpr std::string_view kLeft8[] = {
    "........", ".....##.", "...####.", ".######.", "...####.", ".....##.", "........", "........",
};
constexpr std::string_view kIdentical8[] = {
    "........", ".######.", "........", ".######.", "........", ".######.", "........", "........",
};

// 8 x 16: the arrows over the rows that the font's ▲ and ▼ take.
constexpr std::string_view kRight16[] = {
    "........", "........", "........", "........", "##......", "####....", "######..", "#######.",
    "######..", "####....", "##......", "........", "........", "........", "........", "........",
};
constexpr std::string_view kLeft16[] = {
    "........", "........", "........", "........", ".....##.", "...####.", ".######.", "#######.",
    ".######.", "...####.", ".....##.", "........", "........", "........", "........", "........",
};

constexpr DrawnGlyph kDrawn8[] = {{U'►', kRight8}, {U'◄', kLeft8}, {U'≡', kIdentical8}};
constexpr DrawnGlyph kDrawn16[] = {{U'►', kRight16}, {U'◄', kLeft16}};

}  // namespace

// Heights other than 8 and 16 give an empty span; the spans returned for those two view static
// arrays and so stay valid.
std::span<const DrawnGlyph> drawnGlyphs(int height) {
  if (height == 8) return kDrawn8;
  if (height == 16) return kDrawn16;
  return {};
}

std::vector<std::uint8_t> bitmapOf(const DrawnGlyph& glyph) {
  std::vector<std::uint8_t> bytes;
  for (std::string_view row : glyph.rows) {
    std::uint8_t byte = 0;
    // Column 0 goes to bit 7, so "##......" gives 0x80 | 0x40 = 0xC0; columns that a short row
    // lacks stay clear.
    for (std::size_t x = 0; x < 8 && x < row.size(); ++x)
      if (row[x] == '#') byte |= static_cast<std::uint8_t>(0x80 >> x);
    bytes.push_back(byte);
  }
  return bytes;
}

}  // namespace fontconv
