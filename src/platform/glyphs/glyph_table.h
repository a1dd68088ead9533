#pragma once
// The glyph tables the programs carry, converted during the build from Debian's
// FullCyrSlav console fonts. Each byte is one pixel row, top row first, bit 7 the
// leftmost pixel; a set bit is drawn in the text colour.

#include <cstdint>

namespace glyphs {

inline constexpr int kGlyphHeight = 8;
inline constexpr int kUpperHalfOffset = 128 * kGlyphHeight;  // where code 128 starts

// The replay program's 8 x 8 table: the PC's pictures and ASCII at 0-127, then А-Я а-п,
// box drawing as in code page 866, р-я, and code page 437's signs ≡ ± ≥ ≤ ⌠ ⌡ ÷ ≈ ° ∙ · √ ⁿ ² ■
// at 240-254; 255 blank. The glyph of code c starts at byte 8c.
extern const std::uint8_t glyphTable[256 * kGlyphHeight];

// The test program's 8 x 16 font, `quizFont`, in code page 866 order; 219 fills its cell.
inline constexpr int kQuizGlyphHeight = 16;
extern const std::uint8_t quizFontLower[128 * kQuizGlyphHeight];  // codes 0-127
extern const std::uint8_t quizFontUpper[128 * kQuizGlyphHeight];  // codes 128-255

}  // namespace glyphs
