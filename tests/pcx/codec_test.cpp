/*
 * Checks the PCX decoder and encoder against each other and against bytes worked out by hand.
 * Round trips show that a picture survives encode and decode, but would miss an error both sides
 * share. Hand-made files from pcxFile therefore pin down the decoder's accepted forms and its
 * error results, and the Encode tests compare header fields and run-length data byte by byte.
 * Decoded pixels are indices into the 16 EGA colours, whatever form the file had.
 */
#include "platform/pcx/codec.h"

#include <gtest/gtest.h>

#include <ostream>

#include "pcx/pcx_fixture.h"
#include "platform/machine/video.h"
#include "platform/pcx/toolkit.h"

namespace {

using fixture::pcxFile;
using fixture::PcxHeader;
using Pixels = std::vector<std::uint8_t>;

// Mixes x and y so that neighbouring rows differ and runs vary in length. The mask keeps each
// value a valid index from 0 to 15.
pcx::Image scene(int width, int height) {
  pcx::Image image{width, height, Pixels(static_cast<std::size_t>(width) * height)};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      image.pixels[static_cast<std::size_t>(y) * width + x] =
          static_cast<std::uint8_t>(((x / 3) ^ (y * 5) ^ (x * y)) & 15);
    }
  }
  return image;
}

class CodecRoundTrip : public testing::TestWithParam<int> {};

TEST_P(CodecRoundTrip, GivesBackEveryPixel) {
  const pcx::Image image = scene(GetParam(), 37);
  const auto file = pcx::encode(image);
  pcx::Image back;
  ASSERT_EQ(pcx::decode(file, back), pcx::result::Ok);
  EXPECT_EQ(back.width, image.width);
  EXPECT_EQ(back.height, image.height);
  EXPECT_EQ(back.pixels, image.pixels);
}

// Widths that are no multiple of 8 leave padding bits in a line's last byte, which must not come
// back as pixels: 9 pixels take two bytes and leave 7 bits over.
INSTANTIATE_TEST_SUITE_P(OddWidths, CodecRoundTrip, testing::Values(1, 7, 9, 639, 640));

// Packs up to 16 colours as red, green, blue triples. Entries not given stay black.
std::array<std::uint8_t, 48> paletteOf(std::initializer_list<std::array<std::uint8_t, 3>> colours) {
  std::array<std::uint8_t, 48> palette{};
  std::size_t i = 0;
  for (const auto& c : colours) {
    palette[i++] = c[0];
    palette[i++] = c[1];
    palette[i++] = c[2];
  }
  return palette;
}

struct FormCase {
  const char* name;
  std::vector<std::uint8_t> file;
  int width;
  Pixels pixels;  // of the first row
};

// GoogleTest finds this by argument type and prints the name instead of dumping the file's bytes.
void PrintTo(const FormCase& c, std::ostream* out) { *out << c.name; }

class DecodeForm : public testing::TestWithParam<FormCase> {};

TEST_P(DecodeForm, GivesPaletteIndices) {
  pcx::Image image;
  ASSERT_EQ(pcx::decode(GetParam().file, image), pcx::result::Ok);
  EXPECT_EQ(image.width, GetParam().width);
  // Compares the whole picture row after row, so the case two lines high lists four pixels for its
  // width of 2.
  EXPECT_EQ(image.pixels, GetParam().pixels);
}

// Appends the 256-colour palette: the marker 0x0C and then 768 bytes. The resize counts the rgb
// bytes already added and fills the rest with zeros, so 9 given bytes are followed by 759.
std::vector<std::uint8_t> withTrailer(std::vector<std::uint8_t> file, std::initializer_list<std::uint8_t> rgb) {
  file.push_back(0x0C);
  file.insert(file.end(), rgb.begin(), rgb.end());
  file.resize(file.size() + 768 - rgb.size());
  return file;
}

// In FourPlanes the leftmost pixel takes the top bit of F0, CC, AA and 01, giving 1 + 2 + 4 = 7.
// Bytes from 0xC0 up need a count byte before them, hence C1 CC but a bare AA. TwoBits splits 1B
// into 0, 1, 2, 3 and looks these up in the header palette, where FF5555 is EGA colour 12. Trailer
// colours need not match exactly: 5050F0 becomes 9, whose colour is 5555FF. In
// RunAcrossPlanesAndLines, C8 repeats C0 eight times, one byte for each of four planes in two
// lines.
INSTANTIATE_TEST_SUITE_P(
    Forms, DecodeForm,
    testing::Values(
        // Planes F0 CC AA 01 in one odd line of one byte each.
        FormCase{"FourPlanes",
                 pcxFile({.bytesPerLine = 1, .width = 8}, {0xC1, 0xF0, 0xC1, 0xCC, 0xAA, 0x01}),
                 8,
                 {7, 3, 5, 1, 6, 2, 4, 8}},
        // GIMP's 16-colour form; the pad nibble is not a pixel.
        FormCase{"FourBitsOnePlane", pcxFile({.bitsPerPixel = 4, .planes = 1, .width = 3}, {0x12, 0x3F}), 3, {1, 2, 3}},
        FormCase{
            "TwoBits",
            pcxFile({.bitsPerPixel = 2,
                     .planes = 1,
                     .width = 5,
                     .palette = paletteOf({{0, 0, 0}, {0xFF, 0x55, 0x55}, {0x55, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF}})},
                    {0x1B, 0xC1, 0xC0}),
            5,
            {0, 12, 10, 15, 15}},
        // No palette in the header: white on black.
        FormCase{
            "Monochrome", pcxFile({.planes = 1, .width = 10}, {0xA5, 0x40}), 10, {15, 0, 15, 0, 0, 15, 0, 15, 0, 15}},
        FormCase{"EightBitsWithTrailer",
                 withTrailer(pcxFile({.bitsPerPixel = 8, .planes = 1, .bytesPerLine = 4, .width = 3}, {0, 1, 2, 9}),
                             {0xAA, 0, 0, 0x50, 0x50, 0xF0, 0xFE, 0xFE, 0xFE}),
                 3,
                 {4, 9, 15}},
        FormCase{"Rgb",
                 pcxFile({.bitsPerPixel = 8, .planes = 3, .width = 2}, {0xC1, 0xFF, 0, 0x55, 0xAA, 0x55, 0xAA}),
                 2,
                 {12, 3}},
        // One run fills the four planes of both lines.
        FormCase{"RunAcrossPlanesAndLines",
                 pcxFile({.bytesPerLine = 1, .width = 2, .height = 2}, {0xC8, 0xC0}),
                 2,
                 {15, 15, 15, 15}},
        FormCase{"CountByteC0IsSkipped",
                 pcxFile({.bitsPerPixel = 8, .planes = 1, .width = 2}, {0xC0, 0x07, 5, 6}),
                 2,
                 {0, 0}},
        FormCase{"RunPastThePictureEndsWithIt",
                 pcxFile({.bitsPerPixel = 4, .planes = 1, .width = 2}, {0xFF, 0x21}),
                 2,
                 {2, 1}},
        FormCase{"WindowOrigin",
                 pcxFile({.bitsPerPixel = 4, .planes = 1, .width = 2, .xmin = 300, .ymin = 200}, {0x45, 0}),
                 2,
                 {4, 5}}),
    [](const testing::TestParamInfo<FormCase>& info) { return std::string(info.param.name); });

// Works on its own copy, so sixteenByTwo can be reused for several cases. The offset must lie
// inside the file.
std::vector<std::uint8_t> withByte(std::vector<std::uint8_t> file, std::size_t at, std::uint8_t value) {
  file[at] = value;
  return file;
}

struct BadCase {
  const char* name;
  std::vector<std::uint8_t> file;
  int result;
};

void PrintTo(const BadCase& c, std::ostream* out) { *out << c.name; }

class DecodeBad : public testing::TestWithParam<BadCase> {};

TEST_P(DecodeBad, GivesItsResult) {
  pcx::Image image;
  EXPECT_EQ(pcx::decode(GetParam().file, image), GetParam().result);
}

// A valid picture for the cases below to damage. Two bytes in each of four planes make 8 a line,
// so each C8 run fills one line.
const auto sixteenByTwo = pcxFile({.height = 2}, {0xC8, 0x00, 0xC8, 0x0F});

// XmaxBelowXmin sets xmin to 0x20, or 32, while xmax stays 15. Seventeen pixels do not fit the
// default two bytes per line, which hold 16. The absurdly wide header agrees with itself, as 8192
// bytes hold 65536 pixels, but it asks for about 2 GB from two bytes of data. TruncatedData and
// CountWithoutValue both end on a count byte with no value after it.
INSTANTIATE_TEST_SUITE_P(
    Faults, DecodeBad,
    testing::Values(
        BadCase{"Empty", {}, pcx::result::ReadError},
        BadCase{"FirstByteNot0A", withByte(sixteenByTwo, 0, 0x0B), pcx::result::NotPcx},
        BadCase{"ShortHeader", std::vector<std::uint8_t>(sixteenByTwo.begin(), sixteenByTwo.begin() + 100),
                pcx::result::ReadError},
        BadCase{"TruncatedData", std::vector<std::uint8_t>(sixteenByTwo.begin(), sixteenByTwo.end() - 1),
                pcx::result::ReadError},
        BadCase{"XmaxBelowXmin", withByte(withByte(sixteenByTwo, 4, 0x20), 5, 0x00), pcx::result::ReadError},
        BadCase{"BytesPerLineTooSmall", pcxFile({.width = 17}, {0xC8, 0x00}), pcx::result::ReadError},
        BadCase{"Absurdly wide", pcxFile({.bytesPerLine = 8192, .width = 65535, .height = 65535}, {0xFF, 0x00}),
                pcx::result::ReadError},
        BadCase{"UnknownForm", withByte(sixteenByTwo, 3, 3), pcx::result::ReadError},
        BadCase{"NotRunLengthOrRaw", withByte(sixteenByTwo, 2, 2), pcx::result::ReadError},
        BadCase{"CountWithoutValue", pcxFile({}, {0x00, 0xC1}), pcx::result::ReadError}),
    [](const testing::TestParamInfo<BadCase>& info) {
      // GoogleTest takes only letters, digits and underscores in test names, so the space in one
      // case name has to go.
      std::string name = info.param.name;
      std::erase(name, ' ');
      return name;
    });

TEST(Encode, WritesVersion5FourPlanesEvenBytesPerLineAndTheEgaPalette) {
  const auto file = pcx::encode(scene(17, 3));
  ASSERT_GE(file.size(), 128u);
  EXPECT_EQ(file[0], 0x0A);
  EXPECT_EQ(file[1], 5);
  EXPECT_EQ(file[2], 1);
  EXPECT_EQ(file[3], 1);
  EXPECT_EQ(file[65], 4);
  EXPECT_EQ(file[66] | file[67] << 8, 4);  // 17 pixels take 3 bytes, made even
  // The header stores the last column and row, not the size, so 17 by 3 is written as 16 and 2.
  EXPECT_EQ(file[8] | file[9] << 8, 16);
  EXPECT_EQ(file[10] | file[11] << 8, 2);
  for (std::size_t i = 0; i < 16; ++i) {
    EXPECT_EQ(file[16 + 3 * i], machine::kEgaPalette[i].r);
    EXPECT_EQ(file[17 + 3 * i], machine::kEgaPalette[i].g);
    EXPECT_EQ(file[18 + 3 * i], machine::kEgaPalette[i].b);
  }
}

TEST(Encode, EndsRunsAtEachPlanesEndAndEscapesHighBytes) {
  // Colour 1 in 8 pixels: plane 0 is FF 00, the other planes 00 00.
  const auto file = pcx::encode(pcx::Image{8, 1, Pixels(8, 1)});
  const std::vector<std::uint8_t> data(file.begin() + 128, file.end());
  // The seven zeros from the end of plane 0 onwards could be shorter as one run, but a run stops
  // with its plane. FF is written as C1 FF because a bare FF would read as a count.
  EXPECT_EQ(data, (std::vector<std::uint8_t>{0xC1, 0xFF, 0x00, 0xC2, 0x00, 0xC2, 0x00, 0xC2, 0x00}));
}

TEST(Encode, RunsAreAtMost63Bytes) {
  const auto file = pcx::encode(pcx::Image{640, 1, Pixels(640, 15)});
  const std::vector<std::uint8_t> data(file.begin() + 128, file.end());
  // A plane of 640 pixels is 80 bytes. The count has six bits under 0xC0, so 63 is FF and the
  // remaining 17 is D1.
  const std::vector<std::uint8_t> plane{0xFF, 0xFF, 0xD1, 0xFF};  // 63 + 17 bytes
  std::vector<std::uint8_t> expected;
  for (int i = 0; i < 4; ++i) expected.insert(expected.end(), plane.begin(), plane.end());
  EXPECT_EQ(data, expected);
}

}  // namespace
