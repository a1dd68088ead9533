/*
 * Builds small version 1 and version 2 fonts in memory and checks what the parser reads from them:
 * sizes, bitmaps and the map from characters to glyphs. Damaged copies of the same bytes must be
 * refused with a reason. The last test reads the installed console fonts through the reader that
 * also unpacks gzip, including a missing file and a size limit set too low.
 */
#include <gtest/gtest.h>

#include <vector>

#include "psf_font.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Keeps the low 8 bits of a value, so callers may pass more than a byte holds.
void append(Bytes& bytes, std::initializer_list<unsigned> values) {
  for (unsigned v : values) bytes.push_back(static_cast<std::uint8_t>(v));
}
void appendLe16(Bytes& bytes, unsigned v) { append(bytes, {v & 0xFF, v >> 8}); }
void appendLe32(Bytes& bytes, unsigned v) { append(bytes, {v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF, v >> 24}); }

// Version 1, 256 glyphs two rows high; glyph 65 is "A" and Alpha, with the sequence B +
// combining acute after them; every other glyph has no characters.
Bytes psf1Font() {
  Bytes font = {0x36, 0x04, 0x02, 2};
  // The first row of a glyph is its own number, so a test can tell which glyph it was given: glyph
  // 65 starts with 65.
  for (int glyph = 0; glyph < 256; ++glyph) append(font, {unsigned(glyph), 0x80});
  for (int glyph = 0; glyph < 256; ++glyph) {
    if (glyph == 65) {
      appendLe16(font, 'A');
      appendLe16(font, 0x391);
      // 0xFFFE opens a sequence; B and the accent after it belong together and must not be mapped
      // singly.
      appendLe16(font, 0xFFFE);
      appendLe16(font, 'B');
      appendLe16(font, 0x301);
    }
    // Closes the glyph's entry. It is written for glyphs without characters too, since the table
    // is matched to glyphs by counting these marks.
    appendLe16(font, 0xFFFF);
  }
  return font;
}

// Version 2, three glyphs 12 pixels wide and 2 high: glyph 0 is "€", glyph 1 "x" with the
// sequence "yz", glyph 2 the replacement character.
Bytes psf2Font() {
  Bytes font = {0x72, 0xB5, 0x4A, 0x86};
  // Seven fields after the four magic bytes make the 32-byte header. A row of 12 pixels takes 2
  // bytes, so a glyph of 2 rows takes 4, the fifth field, at offset 4 + 4 * 4 = 20.
  for (unsigned v : {0u, 32u, 1u, 3u, 4u, 2u, 12u}) appendLe32(font, v);
  append(font, {0xF0, 0x10, 0x0F, 0x20, 1, 2, 3, 4, 5, 6, 7, 8});
  // The characters are in UTF-8 here; 0xFE opens a sequence and 0xFF ends a glyph's entry.
  append(font, {0xE2, 0x82, 0xAC, 0xFF, 'x', 0xFE, 'y', 'z', 0xFF, 0xEF, 0xBF, 0xBD, 0xFF});
  return font;
}

TEST(PsfFont, ReadsVersionOneWithItsUnicodeTable) {
  std::string error;
  const auto font = fontconv::parsePsf(psf1Font(), &error);
  ASSERT_TRUE(font) << error;
  EXPECT_EQ(font->width, 8);
  EXPECT_EQ(font->height, 2);
  EXPECT_EQ(font->glyphCount(), 256);
  EXPECT_EQ(font->glyphOf.at(U'A'), 65);
  // This is the Greek Alpha, U+0391, not the Latin A of the line above: two characters share one
  // glyph.
  EXPECT_EQ(font->glyphOf.at(U'Α'), 65);
  EXPECT_FALSE(font->glyphOf.contains(U'B'));  // only inside a sequence
  EXPECT_EQ(font->glyph(65)[0], 65);
  EXPECT_EQ(font->glyph(65)[1], 0x80);
}

TEST(PsfFont, ReadsVersionTwoWithItsUnicodeTable) {
  std::string error;
  const auto font = fontconv::parsePsf(psf2Font(), &error);
  ASSERT_TRUE(font) << error;
  EXPECT_EQ(font->width, 12);
  EXPECT_EQ(font->bytesPerRow, 2);
  EXPECT_EQ(font->glyphCount(), 3);
  EXPECT_EQ(font->glyphOf.at(U'€'), 0);
  EXPECT_EQ(font->glyphOf.at(U'x'), 1);
  EXPECT_FALSE(font->glyphOf.contains(U'y'));
  EXPECT_EQ(font->glyphOf.at(U'\uFFFD'), 2);
  EXPECT_EQ(font->glyph(1)[0], 1);
  // Glyph 2 starts at byte 2 * 4 = 8 of the bitmaps, so its last byte is the 8.
  EXPECT_EQ(font->glyph(2)[3], 8);
}

TEST(PsfFont, DamagedFilesAreRefusedWithAReason) {
  const Bytes psf1 = psf1Font(), psf2 = psf2Font();
  Bytes badCharSize = psf2;
  // The glyph size field: 3 contradicts 2 rows of 2 bytes.
  badCharSize[20] = 3;
  Bytes badUtf8 = psf2;
  // The character table starts after the 32-byte header and 12 bitmap bytes. 0xC3 opens a two-byte
  // character, which 0x41 cannot continue.
  badUtf8[32 + 12] = 0xC3;
  badUtf8[32 + 13] = 0x41;
  const struct {
    const char* what;
    Bytes file;
  } cases[] = {
      {"empty", {}},
      {"no magic", {'P', 'S', 'F', 0}},
      {"version 1 header only", Bytes(psf1.begin(), psf1.begin() + 4)},
      {"version 1 glyphs cut short", Bytes(psf1.begin(), psf1.begin() + 100)},
      {"version 1 table cut short", Bytes(psf1.begin(), psf1.end() - 1)},
      {"version 2 header cut short", Bytes(psf2.begin(), psf2.begin() + 20)},
      {"version 2 glyph size wrong", badCharSize},
      {"version 2 table cut short", Bytes(psf2.begin(), psf2.end() - 1)},
      {"version 2 bad UTF-8", badUtf8},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(fontconv::parsePsf(c.file, &error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
}

TEST(PsfFont, ReadsTheInstalledConsoleFonts) {
  for (const char* name : {"FullCyrSlav-VGA8.psf.gz", "FullCyrSlav-VGA16.psf.gz"}) {
    std::string error;
    const auto bytes = fontconv::readMaybeGzipped(std::string(TEV_CONSOLE_FONT_DIR "/") + name, 1 << 20, &error);
    ASSERT_TRUE(bytes) << name << ": " << error;
    const auto font = fontconv::parsePsf(*bytes, &error);
    ASSERT_TRUE(font) << name << ": " << error;
    EXPECT_EQ(font->glyphCount(), 512) << name;
  }
  std::string error;
  EXPECT_FALSE(fontconv::readMaybeGzipped("/nonexistent/font.psf.gz", 1 << 20, &error));
  // The same file is accepted above with a limit of 1 << 20 bytes, so only the limit of 100 can
  // refuse it.
  EXPECT_FALSE(fontconv::readMaybeGzipped(TEV_CONSOLE_FONT_DIR "/FullCyrSlav-VGA8.psf.gz", 100, &error));
  EXPECT_EQ(error, "too large for a console font");
}

}  // namespace
