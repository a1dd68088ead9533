// Headless runs of the built programs on the demo data set, whose screenshots are kept in
// the build folder (screenshots/) to show what the demo looks like: the title, the incident
// list, each incident's replay at three moments, a text page with its picture and a test
// question with a picture. Each run checks that the demo's pictures stand where they belong.
#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "common/files.h"
#include "demo_pictures.h"
#include "demo_run.h"
#include "platform/pcx/toolkit.h"
#include "support/png_reader.h"
#include "support/temp_directory.h"

namespace {

namespace fs = std::filesystem;

class Screenshots : public demotest::DemoRun {
 protected:
  // A shot of the run, kept in the build folder.
  support::Screenshot shot(const std::string& name) {
    const fs::path kept = support::buildDirectory() / "screenshots";
    fs::create_directories(kept);
    std::error_code ignored;
    fs::copy_file(dir_.path() / name, kept / name, fs::copy_options::overwrite_existing, ignored);
    const auto picture = support::readScreenshot((dir_.path() / name).string());
    EXPECT_TRUE(picture) << name;
    return picture ? *picture : support::Screenshot{640, 350, std::vector<std::uint8_t>(640 * 350, 0xFF)};
  }
};

// Pixels of the picture, shown at (x, y), that differ on the screen, over the picture's
// rectangle from (left, top) to (right, bottom) of its own pixels, where `counts` says so.
template <typename Counts>
int differences(const support::Screenshot& screen, const pcx::Image& picture, int x, int y, Counts counts) {
  if (picture.width == 0) return -1;
  int wrong = 0;
  for (int py = 0; py < picture.height; ++py)
    for (int px = 0; px < picture.width; ++px)
      if (x + px < 640 && y + py < 350 && counts(px, py)) wrong += screen.at(x + px, y + py) != picture.at(px, py);
  return wrong;
}

int differences(const support::Screenshot& screen, const pcx::Image& picture, int x, int y, int left, int top,
                int right, int bottom) {
  return differences(screen, picture, x, y,
                     [&](int px, int py) { return px >= left && px <= right && py >= top && py <= bottom; });
}

// A dial's face where no needle reaches: its bezel and the panel around it (but the last
// column, which the airspeed indicator's block covers on the left dial).
int dialDifferences(const support::Screenshot& screen, const char* face, int x, int y) {
  return differences(screen, demotest::libraryPicture("tev.pdf", face), x, y,
                     [](int px, int py) { return px < 119 && py < 95 && std::hypot(px - 59, (py - 47) * 1.37) > 48; });
}

TEST_F(Screenshots, TitleAndIncidentList) {
  // The shot at the end of the reveal; its timed key falls into the title and is discarded.
  EXPECT_EQ(run("tev", "", "shot:title.png wait:4580 Enter Enter Enter shot:list.png Esc Д"), 0);
  const auto title = shot("title.png");
  EXPECT_EQ(differences(title, demotest::libraryPicture("tev.pdf", "tit_04_r.pcx"), 0, 0, 16, 2, 623, 347), 0);
  const auto list = shot("list.png");
  EXPECT_EQ(list.at(0, 0), 3);
  EXPECT_EQ(list.at(21, 31), 7);  // the cursor on the first incident
}

struct Moments {
  const char* incident;
  int listPosition;
  int at[3];                    // ms of virtual time after the replay starts, or after the last waiting picture
  const char* waitingPictures;  // keys for the pictures that wait for one, before the moments
};

class ReplayScreenshots : public Screenshots, public ::testing::WithParamInterface<Moments> {};

TEST_P(ReplayScreenshots, ShowTheDialsPanesAndTrack) {
  const Moments& m = GetParam();
  const std::string name = m.incident;
  // The third moment shows the altimeter in the variometer's place (F4).
  std::string keys = demotest::keysToReplay(m.listPosition);
  keys += std::string(" ") + m.waitingPictures + " shot:" + name + "_1.png wait:" + std::to_string(m.at[0]) +
          " Tab shot:" + name + "_2.png wait:" + std::to_string(m.at[1] - m.at[0]) + " F4 shot:" + name +
          "_3.png wait:" + std::to_string(m.at[2] - m.at[1]) + " F4";
  EXPECT_EQ(run("tev", "", keys), 124);
  const pcx::Image map = demotest::libraryPicture(name + ".pdf", "v1.pcx");
  const pcx::Image profile = demotest::libraryPicture(name + ".pdf", "v2.pcx");
  for (int moment = 1; moment <= 3; ++moment) {
    const auto screen = shot(name + "_" + std::to_string(moment) + ".png");
    SCOPED_TRACE(name + " moment " + std::to_string(moment));
    EXPECT_EQ(dialDifferences(screen, moment == 3 ? "alt.pcx" : "var.pcx", 5, 238), 0);
    EXPECT_EQ(dialDifferences(screen, "kus.pcx", 124, 238), 0);
    // The panes' pictures where neither track nor records come: the map's bottom left, the
    // profile's ground.
    EXPECT_EQ(differences(screen, map, 248, 40, 0, 170, 60, 194), 0);
    EXPECT_EQ(differences(screen, profile, 248, 238, 0, 91, 386, 94), 0);
    if (moment > 1) {
      int red = 0;  // the track's points: the map has no red of its own
      for (int y = 40; y < 235; ++y)
        for (int x = 248; x < 635; ++x) red += screen.at(x, y) == 4;
      EXPECT_GT(red, 3);
    }
  }
}

void PrintTo(const Moments& c, std::ostream* out) { *out << c.incident; }

INSTANTIATE_TEST_SUITE_P(Incidents, ReplayScreenshots,
                         // The replay keeps the pace of the flight: a second of it a second.
                         ::testing::Values(  // the fire fought, the circuit, decision height
                             Moments{"154_01", 0, {8000, 100000, 294000}, "Tab"},
                             Moments{"a24_01", 1, {45000, 100000, 150000}, ""},   // icing, the glide path, landed
                             Moments{"an2_01", 2, {10000, 60000, 95000}, "Tab"},  // gliding, the field, stopped
                             Moments{"mi8_01", 3, {60000, 170000, 300000}, ""},   // climb, the vortex ring, approach
                             Moments{"y42_01", 4, {10000, 36000, 50000}, ""}),    // take-off, the birds, stopped
                         [](const auto& info) { return std::string(info.param.incident); });

TEST_F(Screenshots, TextPageWithItsPicture) {
  // F2 during the replay opens the incident's pages; the second is the aircraft's picture.
  EXPECT_EQ(run("tev", "", "wait:3700 Enter Enter Enter Enter wait:500 F2 PgDn shot:page.png Esc"), 124);
  const auto page = shot("page.png");
  EXPECT_EQ(differences(page, demotest::libraryPicture("154_01.pdf", "p02.pcx"), 0, 17, 0, 0, 634, 315), 0);
}

TEST_F(Screenshots, QuestionWithAPicture) {
  // The fifth question of the Tu-154B's list shows the aircraft standing on its gear.
  EXPECT_EQ(run("tevquiz", "tevquiz.dat 154_01.cdf",
                "5 0 0 Enter 6 0 0 Enter 1 Enter Space 2 7 0 Enter Space Д Enter Н Enter Д Enter Space "
                "2 Enter 3 Enter 1 Enter Space shot:question.png"),
            124);
  const auto question = shot("question.png");
  pcx::Image gear;
  const auto bytes = tevkit::readFile(support::buildDirectory() / "demo" / "art" / "questions" / "gear.pcx");
  ASSERT_TRUE(bytes);
  ASSERT_EQ(pcx::decode(*bytes, gear), pcx::result::Ok);
  bool found = false;
  for (int y = 0; y + gear.height <= 350 && !found; ++y)
    for (int x = 0; x + gear.width <= 640 && !found; ++x)
      found =
          question.at(x, y) == gear.at(0, 0) && differences(question, gear, x, y, [](int, int) { return true; }) == 0;
  EXPECT_TRUE(found) << "the question's picture is not on the screen whole";
}

// The briefing chart of the Tu-154B's incident, as tevkit plot draws it for a slide.
TEST_F(Screenshots, BriefingChart) {
  const fs::path kept = support::buildDirectory() / "screenshots";
  fs::create_directories(kept);
  const std::string command = (support::buildDirectory() / "tools" / "tevkit" / "tevkit").string() + " plot '" +
                              (support::buildDirectory() / "demo" / "data" / "154_01.df").string() + "' '" +
                              (kept / "154_01_chart.png").string() + "'";
  EXPECT_EQ(std::system(command.c_str()), 0);
  const auto chart = tevkit::readFile(kept / "154_01_chart.png");
  ASSERT_TRUE(chart);
  EXPECT_EQ(chart->size() > 8 ? std::string(chart->begin() + 1, chart->begin() + 4) : "", "PNG");
}

}  // namespace
