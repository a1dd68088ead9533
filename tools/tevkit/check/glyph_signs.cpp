/*
 * Walks a code page 866 text byte by byte and warns where the font's glyph for a code is not the
 * character the code page means. The meaning comes from kCp866Upper, the shown sign from the glyph
 * table; utf8Of and replacementOf only word the warning.
 */
#include "check/glyph_signs.h"

#include "code_tables.h"
#include "platform/text/cp866.h"

namespace tevkit::check {
namespace {

std::string utf8Of(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    // ё, U+0451, becomes 0xC0 | 0x11 and 0x80 | 0x11, that is D1 91.
    out += static_cast<char>(0xC0 | c >> 6);
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | c >> 12);
    out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

// What to write instead, where there is a usual choice.
const char* replacementOf(char32_t c) {
  switch (c) {
    case U'ё':
      return "е";
    case U'Ё':
      return "Е";
    case U'№':
      return "N";
    default:
      return nullptr;
  }
}

bool isBlank(char32_t c) { return c == 0 || c == U' ' || c == 0x00A0; }

}  // namespace

void findMisshownCharacters(std::string_view cp866, const std::function<void(std::size_t, const std::string&)>& warn) {
  static const fontconv::CodeTable shown = fontconv::glyphTableCodes();
  for (std::size_t i = 0; i < cp866.size(); ++i) {
    const auto code = static_cast<unsigned char>(cp866[i]);
    if (code < 0x80) continue;
    const char32_t meant = text::kCp866Upper[code - 0x80];
    // Blanks differ in code but look the same, so a no-break space drawn as an empty glyph is no
    // finding.
    if (shown[code] == meant || (isBlank(shown[code]) && isBlank(meant))) continue;
    std::string what = "\"";
    what += utf8Of(meant);
    what += "\" shows as \"";
    what += isBlank(shown[code]) ? " " : utf8Of(shown[code]);
    what += "\" in the replay's font";
    if (const char* instead = replacementOf(meant)) what += std::string(": write \"") + instead + "\"";
    warn(i, what);
  }
}

}  // namespace tevkit::check
