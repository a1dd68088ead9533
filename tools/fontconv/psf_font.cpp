/*
 * Reads a console font file into memory and parses it into bitmaps and a map from character to
 * glyph. readMaybeGzipped supplies the bytes, and parsePsf picks the parser for the format version
 * by the magic number. That parser checks the header, has takeBitmaps copy the glyphs and, if a
 * flag says so, reads the Unicode table that follows them. A failed step gives no result and
 * leaves its reason in *error, unless error is null.
 */
#include "psf_font.h"

#include <zlib.h>

#include <algorithm>
#include <string_view>

#include "platform/text/cp866.h"

namespace fontconv {
namespace {

constexpr std::uint8_t kPsf1Magic[2] = {0x36, 0x04};
constexpr std::uint8_t kPsf2Magic[4] = {0x72, 0xB5, 0x4A, 0x86};
constexpr std::uint8_t kPsf1Has512 = 0x01, kPsf1HasTable = 0x02;
constexpr std::uint32_t kPsf2HasTable = 0x01;
constexpr int kMaxGlyphs = 65536;
constexpr int kMaxSide = 64;

std::uint32_t le16(std::span<const std::uint8_t> b, std::size_t at) { return b[at] | b[at + 1] << 8; }
std::uint32_t le32(std::span<const std::uint8_t> b, std::size_t at) {
  // Bytes promote to int, so the top one is widened to unsigned first: shifted by 24 as an int, a
  // value of 0x80 or more would reach the sign bit.
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | std::uint32_t{b[at + 3]} << 24;
}

// Always returns false, so bool functions can return it directly, while those that give an
// optional follow it with a comma and std::nullopt.
bool fail(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return false;
}

bool takeBitmaps(std::span<const std::uint8_t> file, std::size_t at, int count, PsfFont& font, std::string* error) {
  const std::size_t bytes = static_cast<std::size_t>(count) * font.height * font.bytesPerRow;
  // Testing at first keeps the subtraction from wrapping around when a header points past the end
  // of the file.
  if (at > file.size() || file.size() - at < bytes) return fail(error, "glyph data cut short");
  font.bitmaps.assign(file.begin() + at, file.begin() + at + bytes);
  return true;
}

// try_emplace keeps an existing entry, so the lowest-numbered glyph wins when several claim a
// character.
void enter(PsfFont& font, char32_t c, int glyph) { font.glyphOf.try_emplace(c, glyph); }

// Version 1: per glyph 16-bit characters ending with FFFFh; FFFEh starts the glyph's
// sequences of combined characters, which a single code never names.
bool readPsf1Table(std::span<const std::uint8_t> file, std::size_t at, int count, PsfFont& font, std::string* error) {
  for (int glyph = 0; glyph < count; ++glyph) {
    bool inSequences = false;
    for (;;) {
      // The subtraction cannot wrap: takeBitmaps checked the start of the table, and each step of
      // 2 comes after this test.
      if (file.size() - at < 2) return fail(error, "Unicode table cut short");
      const std::uint32_t c = le16(file, at);
      at += 2;
      if (c == 0xFFFF) break;
      if (c == 0xFFFE)
        inSequences = true;
      else if (!inSequences)
        enter(font, c, glyph);
    }
  }
  return true;
}

// Version 2: the same in UTF-8, with FFh ending a glyph's entry and FEh starting its sequences.
bool readPsf2Table(std::span<const std::uint8_t> file, std::size_t at, int count, PsfFont& font, std::string* error) {
  const std::u8string_view table(reinterpret_cast<const char8_t*>(file.data()) + at, file.size() - at);
  std::size_t pos = 0;
  for (int glyph = 0; glyph < count; ++glyph) {
    bool inSequences = false;
    for (;;) {
      if (pos >= table.size()) return fail(error, "Unicode table cut short");
      // FEh and FFh never occur in UTF-8, so the lead byte alone tells a marker from a character.
      const auto lead = static_cast<std::uint8_t>(table[pos]);
      if (lead == 0xFF) {
        ++pos;
        break;
      }
      if (lead == 0xFE) {
        ++pos;
        inSequences = true;
        continue;
      }
      const std::size_t start = pos;
      const char32_t c = text::decodeUtf8(table, pos);
      // Fonts map the replacement character itself, so only a sequence other than its own is bad.
      if (c == 0xFFFD && table.substr(start, pos - start) != u8"\uFFFD")
        return fail(error, "bad UTF-8 in the Unicode table");
      if (!inSequences) enter(font, c, glyph);
    }
  }
  return true;
}

std::optional<PsfFont> parsePsf1(std::span<const std::uint8_t> file, std::string* error) {
  if (file.size() < 4) return fail(error, "header cut short"), std::nullopt;
  PsfFont font;
  const std::uint8_t mode = file[2];
  font.width = 8;
  font.bytesPerRow = 1;
  font.height = file[3];
  if (font.height == 0 || font.height > kMaxSide) return fail(error, "bad glyph height"), std::nullopt;
  const int count = mode & kPsf1Has512 ? 512 : 256;
  if (!takeBitmaps(file, 4, count, font, error)) return std::nullopt;
  if (mode & kPsf1HasTable && !readPsf1Table(file, 4 + font.bitmaps.size(), count, font, error)) return std::nullopt;
  return font;
}

std::optional<PsfFont> parsePsf2(std::span<const std::uint8_t> file, std::string* error) {
  if (file.size() < 32) return fail(error, "header cut short"), std::nullopt;
  const std::uint32_t headerSize = le32(file, 8), flags = le32(file, 12), count = le32(file, 16),
                      glyphBytes = le32(file, 20), height = le32(file, 24), width = le32(file, 28);
  // These limits come before the casts and products below: at most 65536 glyphs of 64 rows by 8
  // bytes, which is 32 MiB.
  if (width == 0 || width > kMaxSide || height == 0 || height > kMaxSide)
    return fail(error, "bad glyph size"), std::nullopt;
  if (count == 0 || count > kMaxGlyphs) return fail(error, "bad glyph count"), std::nullopt;
  PsfFont font;
  font.width = static_cast<int>(width);
  font.height = static_cast<int>(height);
  // Rounded up to whole bytes: a width of 9 takes (9 + 7) / 8 = 2.
  font.bytesPerRow = (font.width + 7) / 8;
  if (glyphBytes != height * font.bytesPerRow) return fail(error, "glyph size does not match its rows"), std::nullopt;
  if (headerSize < 32) return fail(error, "bad header size"), std::nullopt;
  // The bitmaps start where the header says it ends, so a header longer than 32 bytes is skipped
  // whole.
  if (!takeBitmaps(file, headerSize, static_cast<int>(count), font, error)) return std::nullopt;
  if (flags & kPsf2HasTable &&
      !readPsf2Table(file, headerSize + font.bitmaps.size(), static_cast<int>(count), font, error))
    return std::nullopt;
  return font;
}

}  // namespace

std::optional<PsfFont> parsePsf(std::span<const std::uint8_t> file, std::string* error) {
  if (file.size() >= 2 && file[0] == kPsf1Magic[0] && file[1] == kPsf1Magic[1]) return parsePsf1(file, error);
  if (file.size() >= 4 && std::equal(kPsf2Magic, kPsf2Magic + 4, file.begin())) return parsePsf2(file, error);
  fail(error, "not a PSF font");
  return std::nullopt;
}

std::optional<std::vector<std::uint8_t>> readMaybeGzipped(const std::string& path, std::size_t maxBytes,
                                                          std::string* error) {
  gzFile in = gzopen(path.c_str(), "rb");
  if (!in) return fail(error, "cannot open"), std::nullopt;
  // One byte of room beyond the limit tells a file of exactly maxBytes from a larger one without
  // reading the rest.
  std::vector<std::uint8_t> bytes(maxBytes + 1);
  std::size_t filled = 0;
  int got = 0;
  // gzread passes uncompressed files through as they are; it returns 0 at the end and -1 on an
  // error.
  while (filled < bytes.size() &&
         (got = gzread(in, bytes.data() + filled, static_cast<unsigned>(bytes.size() - filled))) > 0)
    filled += static_cast<std::size_t>(got);
  const bool readError = got < 0;
  gzclose(in);
  if (readError) return fail(error, "cannot decompress"), std::nullopt;
  if (filled > maxBytes) return fail(error, "too large for a console font"), std::nullopt;
  bytes.resize(filled);
  return bytes;
}

}  // namespace fontconv
