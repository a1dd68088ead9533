/*
 * Converts text between code page 866 and UTF-8 at run time, using the table and decoder of the
 * header.
 */
#include "platform/text/cp866.h"

namespace text {

std::string toUtf8(std::string_view cp866Text) {
  std::string out;
  out.reserve(cp866Text.size() * 2);
  for (const char ch : cp866Text) {
    const char32_t c = unicodeFromCp866(static_cast<unsigned char>(ch));
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      // Byte 0x80 is U+0410, which gives D0 90.
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      // Three bytes are enough, as no character of the table lies above U+FFFF.
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

std::string toCp866(std::string_view utf8Text, bool* allMapped) {
  const std::u8string_view source(reinterpret_cast<const char8_t*>(utf8Text.data()), utf8Text.size());
  std::string out;
  bool mapped = true;
  for (std::size_t at = 0; at < source.size();) {
    const int byte = cp866FromUnicode(decodeUtf8(source, at));
    if (byte < 0) mapped = false;
    // Malformed UTF-8 decodes to U+FFFD, which the code page lacks, so it also ends as '?'.
    out += static_cast<char>(byte < 0 ? '?' : byte);
  }
  if (allMapped) *allMapped = mapped;
  return out;
}

}  // namespace text
