// The title at start-up: the first picture of "tev.pdf", then the second revealed over it
// until it covers the screen.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/pcx/codec.h"
#include "program_run.h"
#include "support/headless_machine.h"
#include "support/png_reader.h"
#include "support/temp_directory.h"

namespace {

pcx::Image picture(int (*colourAt)(int x, int y)) {
  pcx::Image image{640, 350, {}};
  for (int y = 0; y < 350; ++y)
    for (int x = 0; x < 640; ++x) image.pixels.push_back(static_cast<std::uint8_t>(colourAt(x, y)));
  return image;
}

// An image library: the header, then each picture behind its 84-byte entry.
std::string imageLibrary(const std::vector<std::pair<std::string, pcx::Image>>& members) {
  std::string file(122, '\0');
  file[0] = 'p';
  for (const auto& [key, image] : members) {
    const auto bytes = pcx::encode(image);
    std::string entry(84, '\0');
    entry[0] = 1;
    entry.replace(1, 12, key);
    for (int i = 0; i < 4; ++i) entry[14 + i] = static_cast<char>(bytes.size() >> (8 * i));
    file += entry;
    file.append(bytes.begin(), bytes.end());
  }
  return file;
}

const pcx::Image kFirst = picture([](int, int) { return 2; });
const pcx::Image kSecond = picture([](int x, int y) { return (x / 5 + y / 3) % 16; });

class Title : public ::testing::Test {
 protected:
  Title() { dir_.write("tev.pdf", imageLibrary({{"TIT_01_R.PCX", kFirst}, {"TIT_04_R.PCX", kSecond}})); }

  support::TempDirectory dir_;
};

TEST_F(Title, SecondPictureCoversTheScreenAfterTheReveal) {
  // Start-up stopped by its first check after the title, the screen as the title left it.
  for (int nth = 1;; ++nth) {
    ASSERT_LT(nth, 40) << "no check after the title failed";
    support::HeadlessMachine m;
    m.machine().memory().failAllocationAt(nth);
    testing::internal::CaptureStderr();
    const int code = shelltest::runProgram(m).exitCode;
    const std::string error = testing::internal::GetCapturedStderr();
    if (error.find("head.Name[i] != NULL") == std::string::npos) continue;
    EXPECT_EQ(code, 3);
    int wrong = 0;
    for (int y = 0; y < 350; ++y)
      for (int x = 0; x < 640; ++x) wrong += m.pixel(0, x, y) != kSecond.at(x, y);
    EXPECT_EQ(wrong, 0);
    break;
  }
}

// The banner pause ends at 2.93 s; the reveal takes 1.6 s more.
TEST_F(Title, RevealGrowsFromTheMiddleOverTheFirstPicture) {
  support::HeadlessMachine m("shot:reveal.png wait:3700 Enter");
  EXPECT_EQ(shelltest::runProgram(m).exitCode, 124);
  const auto shot = support::readScreenshot("reveal.png");
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->at(320, 175), kSecond.at(320, 175));
  EXPECT_EQ(shot->at(0, 0), 2);
  EXPECT_EQ(shot->at(639, 349), 2);
}

TEST_F(Title, KeysPressedDuringTheTitleAreDiscarded) {
  support::HeadlessMachine m("wait:3700 Enter shot:after.png");
  EXPECT_EQ(shelltest::runProgram(m).exitCode, 124);
  const auto shot = support::readScreenshot("after.png");
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->at(300, 158), 1);  // the start hint still waits for its key
}

}  // namespace
