#pragma once
// Texts of both programs are code page 866 bytes on screen and in files. Sources keep
// them readable as UTF-8 literals; cp866() turns a literal into its bytes at compile time.

#include <cstddef>
#include <string>
#include <string_view>

namespace text {

// The Unicode character of each code page 866 byte (0-127 are ASCII).
inline constexpr char32_t kCp866Upper[128] = {
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,  // 80
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,  // 90
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,  // A0
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,  // E0
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
    0x0401, 0x0451, 0x0404, 0x0454, 0x0407, 0x0457, 0x040E, 0x045E,  // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x2116, 0x00A4, 0x25A0, 0x00A0,
};

// The code page 866 byte of a Unicode character, or -1 when the code page has none.
constexpr int cp866FromUnicode(char32_t c) {
  if (c < 0x80) return static_cast<int>(c);
  for (int i = 0; i < 128; ++i)
    if (kCp866Upper[i] == c) return 0x80 + i;
  return -1;
}

constexpr char32_t unicodeFromCp866(unsigned char byte) {
  return byte < 0x80 ? char32_t{byte} : kCp866Upper[byte - 0x80];
}

// Decodes one UTF-8 sequence at text[at]; moves at past it. Only well-formed sequences give
// their character: an overlong form, a surrogate, a value past U+10FFFF, a stray or missing
// continuation byte give U+FFFD, and `at` stops at the first byte that cannot belong.
constexpr char32_t decodeUtf8(std::u8string_view text, std::size_t& at) {
  const unsigned char lead = text[at++];
  if (lead < 0x80) return lead;
  int extra = 0;
  // The range of the second byte, narrower after the leads that would allow overlong forms,
  // surrogates or values past U+10FFFF.
  unsigned char low = 0x80, high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    extra = 1;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    extra = 2;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    extra = 3;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0xFFFD;
  }
  char32_t c = lead & (0x3F >> extra);
  for (; extra > 0; --extra) {
    if (at >= text.size()) return 0xFFFD;
    const auto next = static_cast<unsigned char>(text[at]);
    if (next < low || next > high) return 0xFFFD;
    low = 0x80;
    high = 0xBF;
    c = (c << 6) | (next & 0x3F);
    ++at;
  }
  return c;
}

// A code page 866 text made from a UTF-8 literal; zero-terminated.
template <std::size_t N>
struct Cp866Literal {
  char bytes[N]{};
  std::size_t length = 0;
  constexpr const char* c_str() const { return bytes; }
  constexpr std::string_view view() const { return {bytes, length}; }
  constexpr operator const char*() const { return bytes; }
};

template <std::size_t N>
consteval Cp866Literal<N> cp866(const char8_t (&utf8)[N]) {
  Cp866Literal<N> result;
  const std::u8string_view source(utf8, N - 1);
  for (std::size_t at = 0; at < source.size();) {
    const int byte = cp866FromUnicode(decodeUtf8(source, at));
    if (byte < 0) throw "character not in code page 866";  // a compile error in a consteval call
    result.bytes[result.length++] = static_cast<char>(byte);
  }
  return result;
}

// Run-time conversions, for messages on standard output and for data sources.
std::string toUtf8(std::string_view cp866Text);
// Characters without a code page 866 byte become '?'; *allMapped tells whether any did.
std::string toCp866(std::string_view utf8Text, bool* allMapped = nullptr);

}  // namespace text
