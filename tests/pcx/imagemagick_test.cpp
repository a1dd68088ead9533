// Our pictures and ImageMagick's: each reads the other's files to the same pixels.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "platform/machine/video.h"
#include "platform/pcx/codec.h"
#include "platform/pcx/toolkit.h"
#include "support/requirement.h"
#include "support/temp_directory.h"

namespace {

// Asks the shell whether convert can be found. The exit status is 0 if so, and the output is
// thrown away.
bool haveConvert() { return std::system("command -v convert >/dev/null 2>&1") == 0; }

// A file that cannot be opened gives an empty vector, so the fault appears in the decode or
// comparison that follows.
std::vector<std::uint8_t> readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), {});
}

// Two colours become indices 0 and 15, black and white, so that a monochrome conversion loses
// nothing. Otherwise the value is the index itself, and colours may be at most 16.
pcx::Image scene(int width, int height, int colours) {
  pcx::Image image{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height)};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const int value = (x / 4 + y / 3 + (x * y) / 17) % colours;
      image.pixels[static_cast<std::size_t>(y) * width + x] =
          static_cast<std::uint8_t>(colours == 2 ? value * 15 : value);
    }
  }
  return image;
}

// Writes each index as its EGA colour in three bytes. Every index must be below 16, the size of
// the palette.
void writePpm(const std::filesystem::path& path, const pcx::Image& image) {
  std::ofstream out(path, std::ios::binary);
  out << "P6 " << image.width << " " << image.height << " 255\n";
  for (const std::uint8_t index : image.pixels) {
    const auto& c = machine::kEgaPalette[index];
    out.put(static_cast<char>(c.r)).put(static_cast<char>(c.g)).put(static_cast<char>(c.b));
  }
}

// Palette indices of a binary PPM whose colours are EGA colours.
std::vector<std::uint8_t> readPpmIndices(const std::filesystem::path& path, int& width, int& height) {
  const auto bytes = readFile(path);
  // The header is short text, so the first 64 bytes are enough to parse it without copying the
  // picture.
  std::istringstream header(std::string(bytes.begin(), bytes.begin() + std::min<std::size_t>(bytes.size(), 64)));
  std::string magic;
  int maximum = 0;
  header >> magic >> width >> height >> maximum;
  // An empty result matches no scene, so a file of another kind or depth fails the caller's
  // comparison.
  if (magic != "P6" || maximum != 255) return {};
  // Parsing stops right after the maximum value. One whitespace byte follows it, and the pixels
  // begin after that.
  const std::size_t start = static_cast<std::size_t>(header.tellg()) + 1;
  std::vector<std::uint8_t> indices;
  for (std::size_t i = start; i + 2 < bytes.size() && indices.size() < static_cast<std::size_t>(width) * height;
       i += 3) {
    // A colour outside the palette stays -1 and is stored as 255, an index no scene contains, so
    // the comparison fails instead of passing by chance.
    int found = -1;
    for (std::size_t c = 0; c < 16; ++c) {
      const auto& p = machine::kEgaPalette[c];
      if (p.r == bytes[i] && p.g == bytes[i + 1] && p.b == bytes[i + 2]) found = static_cast<int>(c);
    }
    indices.push_back(static_cast<std::uint8_t>(found));
  }
  return indices;
}

// Pairs convert's extra options with the number of colours in the scene, which must survive that
// conversion unchanged.
class ImageMagickWrites : public testing::TestWithParam<std::pair<const char*, int>> {};

TEST_P(ImageMagickWrites, WeDecodeTheSamePixels) {
  if (!haveConvert()) SKIP_UNLESS_ON_CI("ImageMagick's convert is not installed");
  support::TempDirectory directory;
  const auto [options, colours] = GetParam();
  const pcx::Image image = scene(37, 21, colours);
  writePpm(directory.path() / "in.ppm", image);
  // Changing into the directory first keeps the file names short and relative. The options stand
  // between input and output, where convert applies them to the picture it has read.
  const std::string command = "cd '" + directory.path().string() + "' && convert in.ppm " + options + " out.pcx";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  pcx::Image decoded;
  ASSERT_EQ(pcx::decode(readFile(directory.path() / "out.pcx"), decoded), pcx::result::Ok);
  EXPECT_EQ(decoded.width, image.width);
  EXPECT_EQ(decoded.height, image.height);
  EXPECT_EQ(decoded.pixels, image.pixels);
}

// ImageMagick writes 24-bit colour, 8-bit with the 256-colour trailer, and 1-bit pictures.
INSTANTIATE_TEST_SUITE_P(Forms, ImageMagickWrites,
                         testing::Values(std::pair{"", 16}, std::pair{"-type Palette", 16},
                                         std::pair{"-monochrome", 2}));

TEST(ImageMagickReads, OurFilesToTheSamePixels) {
  if (!haveConvert()) SKIP_UNLESS_ON_CI("ImageMagick's convert is not installed");
  support::TempDirectory directory;
  // One pixel, one past a full byte, and a full page row. Each round overwrites the files of the
  // one before.
  for (const int width : {1, 9, 640}) {
    const pcx::Image image = scene(width, 35, 16);
    const auto file = pcx::encode(image);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before convert opens it.
    std::ofstream(directory.path() / "ours.pcx", std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    // Eight bits a sample make the PPM's maximum 255, which readPpmIndices insists on.
    const std::string command = "cd '" + directory.path().string() + "' && convert ours.pcx -depth 8 back.ppm";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    int backWidth = 0, backHeight = 0;
    EXPECT_EQ(readPpmIndices(directory.path() / "back.ppm", backWidth, backHeight), image.pixels) << width;
    EXPECT_EQ(backWidth, width);
    EXPECT_EQ(backHeight, 35);
  }
}

}  // namespace
