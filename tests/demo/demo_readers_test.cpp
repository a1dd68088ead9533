// The replay program's picture readers show every picture of the demo's libraries.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/files.h"
#include "formats/image_library.h"
#include "platform/pcx/codec.h"
#include "platform/pcx/toolkit.h"
#include "support/temp_directory.h"
#include "toolkit_screen.h"

namespace {

namespace fs = std::filesystem;

// Decodes each member directly, shows the same member through the toolkit, and compares the two at
// a few pixels. The libraries are found in a temporary copy of the data set.
TEST(DemoLibraries, EveryMemberShowsThroughTheToolkit) {
  support::TempDirectory dir;
  fs::copy(support::buildDirectory() / "demo" / "data", dir.path(), fs::copy_options::recursive);
  uitest::ToolkitScreen screen;
  int shown = 0;
  for (const auto& entry : fs::directory_iterator(dir.path())) {
    if (entry.path().extension() != ".pdf") continue;
    const std::string libraryName = entry.path().filename().string();
    const auto bytes = tevkit::readFile(entry.path());
    ASSERT_TRUE(bytes);
    tevkit::Problems problems;
    tevkit::library::Library library;
    ASSERT_TRUE(tevkit::library::readLibrary(libraryName, *bytes, library, problems));
    for (const auto& member : library.members) {
      const std::string name = tevkit::library::nameOfKey(member.key);
      pcx::Image image;
      ASSERT_EQ(pcx::decode(member.picture, image), pcx::result::Ok) << name;
      // Small pictures are placed off the origin, so a reader that ignored x and y would be
      // noticed. Larger ones start at 0 on the axis where they need the room.
      const int x = image.width <= 320 ? 100 : 0, y = image.height <= 200 ? 50 : 0;
      ASSERT_EQ(pcx::showLibraryImage(libraryName.c_str(), name.c_str(), x, y, 0), pcx::result::Ok)
          << libraryName << " " << name;
      // The first, last and middle pixels: a wrong row length or a picture cut short shows up at
      // the last two.
      const std::pair<int, int> corners[] = {
          {0, 0}, {image.width - 1, image.height - 1}, {image.width / 2, image.height / 2}};
      for (const auto& [px, py] : corners) {
        // Points outside the 640 x 350 screen are left out, as there is no pixel to compare.
        if (x + px < 640 && y + py < 350) {
          EXPECT_EQ(screen.pixel(0, x + px, y + py), image.at(px, py)) << libraryName << " " << name;
        }
      }
      ++shown;
    }
  }
  // The sum is 23; a library that was missing or lost a member would otherwise go unnoticed.
  EXPECT_EQ(shown, 5 + 5 * 3 + 2 + 1);  // the common library, three pictures in each incident's and 3 more
}

}  // namespace
