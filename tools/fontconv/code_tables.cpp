/*
 * Builds the two 256-entry tables that tell the converter which Unicode character each glyph slot
 * shows. Both share codes 0 to 127 and take code page 866 from 128 to 239, so they can differ only
 * from 240 up.
 */
#include "code_tables.h"

#include "platform/text/cp866.h"

namespace fontconv {
namespace {

// The pictures the PC shows for the control codes 1-31, and for 127.
constexpr char32_t kPictures[32] = {
    0,    U'☺', U'☻', U'♥', U'♦', U'♣', U'♠', U'•', U'◘', U'○', U'◙', U'♂', U'♀', U'♪', U'♫', U'☼',
    U'►', U'◄', U'↕', U'‼', U'¶', U'§', U'▬', U'↨', U'↑', U'↓', U'→', U'←', U'∟', U'↔', U'▲', U'▼',
};
constexpr char32_t kHouse = U'⌂';

// Code page 437's signs at 240-254; 255 stays blank.
constexpr char32_t kMathSigns[15] = {U'≡', U'±', U'≥', U'≤', U'⌠', U'⌡', U'÷', U'≈',
                                     U'°', U'∙', U'·', U'√', U'ⁿ', U'²', U'■'};

// Codes 128 to 255 stay 0 here; each caller must fill them, or their glyphs come out blank.
CodeTable lowerHalf() {
  CodeTable codes{};
  for (int c = 0; c < 32; ++c) codes[c] = kPictures[c];
  for (int c = 32; c < 127; ++c) codes[c] = static_cast<char32_t>(c);
  codes[127] = kHouse;
  return codes;
}

}  // namespace

CodeTable glyphTableCodes() {
  CodeTable codes = lowerHalf();
  // Code 219 reads entry 91, as the page's table starts at code 128.
  for (int c = 128; c < 240; ++c) codes[c] = text::kCp866Upper[c - 128];
  for (int c = 240; c < 255; ++c) codes[c] = kMathSigns[c - 240];
  codes[255] = 0;
  return codes;
}

CodeTable quizFontCodes() {
  CodeTable codes = lowerHalf();
  for (int c = 128; c < 256; ++c) codes[c] = text::kCp866Upper[c - 128];
  return codes;
}

}  // namespace fontconv
