#pragma once
// The character each code of the two glyph tables shows, by Unicode; 0 is a blank glyph.

#include <array>

namespace fontconv {

using CodeTable = std::array<char32_t, 256>;

// The replay program's 8 x 8 table: the PC's pictures and ASCII, then code page 866's
// letters and box drawing, with code page 437's mathematical signs at 240-254.
CodeTable glyphTableCodes();
// The test program's 8 x 16 font: code page 866 throughout.
CodeTable quizFontCodes();

}  // namespace fontconv
