// The example set replays in tev: the incident of the guide and the one imported from the
// recorder's CSV, run headless over their own pictures.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "demo_data.h"
#include "support/png_reader.h"
#include "support/temp_directory.h"

namespace {

namespace fs = std::filesystem;

// Chooses list entry `entry` (from 0), lets the replay run and shows the screen.
support::Screenshot replay(int entry) {
  support::TempDirectory dir;
  fs::copy(tevkittest::demoData().parent_path() / "example", dir.path(), fs::copy_options::recursive);
  std::string keys = "Space Enter";
  for (int i = 0; i < entry; ++i) keys += " Down";
  keys += " Enter wait:1000 Tab Space shot:replay.png wait:20000 Tab";
  const std::string command = "cd '" + dir.path().string() + "' && TEV_HOST=headless TEV_KEYS='" + keys + "' '" +
                              (support::buildDirectory() / "apps" / "tev").string() + "' >/dev/null 2>&1";
  const int status = std::system(command.c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 124) << status;
  const auto shot = support::readScreenshot((dir.path() / "replay.png").string());
  EXPECT_TRUE(shot);
  return shot ? *shot : support::Screenshot{640, 350, std::vector<std::uint8_t>(640 * 350, 0xFF)};
}

TEST(ExampleReplay, TheImportedRecordingFliesItsTrackOverTheMapWithItsEvents) {
  const auto shot = replay(1);
  // The red trail of track 1 over the map of pane 1 (248, 40, 387 x 195): the map has no red.
  EXPECT_GT(shot.count(4, 249, 41, 633, 233), 20);
  // An event of the recording in message window 3, dark grey on light grey.
  EXPECT_GT(shot.count(8, 8, 170, 240, 232), 20);
}

TEST(ExampleReplay, TheGuidesIncidentShowsItsCaptionBoxAndMessages) {
  const auto shot = replay(0);
  EXPECT_GT(shot.count(1, 549, 45, 632, 62), 50);   // the caption's blue block "ВПП 09"
  EXPECT_GT(shot.count(4, 541, 71, 630, 89), 200);  // the red box
  EXPECT_GT(shot.count(1, 8, 20, 240, 88), 20);     // the crew's message in window 1
}

}  // namespace
