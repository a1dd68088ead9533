/*
 * Turns the raw bytes of an export into UTF-8 by taking the surest sign first. A byte-order mark
 * decides at once, then bytes that pass the UTF-8 check are copied as they are, and what is left
 * goes through iconv as Windows-1251. The order matters: a single-byte code page accepts nearly
 * any bytes, so it can only be the last guess.
 */
#include "import/recording_text.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>
#include <string_view>

namespace tevkit::recorder {
namespace {

bool startsWith(std::span<const std::uint8_t> bytes, std::string_view mark) {
  return bytes.size() >= mark.size() && std::memcmp(bytes.data(), mark.data(), mark.size()) == 0;
}

bool validUtf8(std::span<const std::uint8_t> bytes) {
  for (std::size_t at = 0; at < bytes.size();) {
    const std::uint8_t lead = bytes[at];
    // The lead byte gives the length. 0x80 to 0xC1 cannot begin a character (continuation bytes,
    // or a longer spelling of ASCII) and 0xF5 upward would pass U+10FFFF, so both give 0 and the
    // text is refused.
    const std::size_t length = lead < 0x80   ? 1
                               : lead < 0xC2 ? 0
                               : lead < 0xE0 ? 2
                               : lead < 0xF0 ? 3
                               : lead < 0xF5 ? 4
                                             : 0;
    if (length == 0 || bytes.size() - at < length) return false;
    for (std::size_t i = 1; i < length; ++i)
      if ((bytes[at + i] & 0xC0) != 0x80) return false;
    at += length;
  }
  return true;
}

// Through the C library's converter; false when the input ends inside a character or
// holds a sequence the encoding does not have.
bool convert(const char* from, std::span<const std::uint8_t> bytes, std::string& utf8) {
  const iconv_t converter = iconv_open("UTF-8", from);
  if (converter == reinterpret_cast<iconv_t>(-1)) return false;
  utf8.assign(bytes.size() * 3 + 16, '\0');  // a byte of Windows-1251 takes at most 3, of UTF-16 at most 1.5
  char* in = const_cast<char*>(reinterpret_cast<const char*>(bytes.data()));
  std::size_t inLeft = bytes.size();
  char* out = utf8.data();
  std::size_t outLeft = utf8.size();
  const std::size_t result = iconv(converter, &in, &inLeft, &out, &outLeft);
  iconv_close(converter);
  if (result == static_cast<std::size_t>(-1)) return false;
  // outLeft counts the bytes iconv did not fill; cutting them off keeps the padding zeros out of
  // the text.
  utf8.resize(utf8.size() - outLeft);
  return true;
}

}  // namespace

bool recordingText(std::span<const std::uint8_t> bytes, RecordingText& text) {
  text = {};
  if (startsWith(bytes, "\xEF\xBB\xBF")) bytes = bytes.subspan(3);
  if (startsWith(bytes, "\xFF\xFE") || startsWith(bytes, "\xFE\xFF")) {
    // The byte order is named outright because the mark that tells it is cut off before the
    // conversion.
    text.readAs = bytes[0] == 0xFF ? "UTF-16LE" : "UTF-16BE";
    return convert(text.readAs.c_str(), bytes.subspan(2), text.utf8);
  }
  if (validUtf8(bytes)) {
    text.utf8.assign(bytes.begin(), bytes.end());
    return true;
  }
  text.readAs = "Windows-1251";
  return convert("WINDOWS-1251", bytes, text.utf8);
}

}  // namespace tevkit::recorder
