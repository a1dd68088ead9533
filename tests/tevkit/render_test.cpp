// tevkit render: its frames are the screens tev itself shows at those records, and its
// animation holds them scaled to 4:3.
#include <gif_lib.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "demo_data.h"
#include "support/png_reader.h"
#include "support/temp_directory.h"

namespace {

namespace fs = std::filesystem;

struct FrameLine {
  int record = -1;
  double ms = 0;
};

// The frames a render told of, in order: "NAME_NNNN.png  record N at T ms".
std::vector<FrameLine> frameLines(const std::string& output) {
  std::vector<FrameLine> lines;
  std::istringstream in(output);
  for (std::string text; std::getline(in, text);) {
    const auto at = text.find(".png  record ");
    FrameLine line;
    char unit[3] = {};
    if (at != std::string::npos && at >= 5 && text[at - 5] == '_' &&
        std::sscanf(text.c_str() + at, ".png  record %d at %lf %2s", &line.record, &line.ms, unit) == 3 &&
        std::string(unit) == "ms")
      lines.push_back(line);
  }
  return lines;
}

support::Screenshot read(const fs::path& path) {
  const auto shot = support::readScreenshot(path.string());
  EXPECT_TRUE(shot) << path;
  return shot ? *shot : support::Screenshot{};
}

class Render : public ::testing::Test {
 protected:
  // y42_01, the fifth entry of the demo's incident list.
  std::string render(const std::string& options, int expectedExit = 0) {
    std::string output;
    EXPECT_EQ(tevkittest::runTevkit("render '" + (tevkittest::demoData() / "y42_01.df").string() + "' '" +
                                        dir.path().string() + "' " + options,
                                    &output),
              expectedExit)
        << output;
    return output;
  }
  support::TempDirectory dir;
};

TEST_F(Render, AFrameIsTevsOwnScreenshotOfItsRecord) {
  const auto frames = frameLines(render("--from 2 --to 9 --list"));
  ASSERT_GE(frames.size(), 2u);
  EXPECT_GE(frames.front().record, 2);
  EXPECT_LE(frames.back().record, 9);
  const FrameLine& frame = frames.back();
  // tev, given the same keys, takes its shot a little after the replay came to rest on the
  // frame's record, well inside the tempo's pause after it.
  const fs::path shot = dir.path() / "tev.png";
  const int ms = static_cast<int>(std::ceil(frame.ms)) + 2;
  const std::string command =
      "cd '" + tevkittest::demoData().string() +
      "' && TEV_HOST=headless TEV_KEYS='Space Enter Down Down Down Down Enter shot:" + shot.string() +
      " wait:" + std::to_string(ms) + " F10' '" + (support::buildDirectory() / "apps" / "tev").string() +
      "' >/dev/null 2>&1";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 124) << status;

  char name[32];
  std::snprintf(name, sizeof name, "y42_01_%04d.png", frame.record);
  const auto rendered = read(dir.path() / name);
  const auto tevs = read(shot);
  ASSERT_EQ(rendered.width, 640);
  ASSERT_EQ(rendered.height, 350);
  EXPECT_TRUE(rendered.indices == tevs.indices) << "the frame of record " << frame.record << " is not tev's screen";
  // And it is that record's screen: the replay has moved on since the range's first.
  std::snprintf(name, sizeof name, "y42_01_%04d.png", frames.front().record);
  EXPECT_FALSE(read(dir.path() / name).indices == rendered.indices);
}

TEST_F(Render, TheAnimationShowsTheFramesAt4To3InTheEgaColours) {
  const auto frames = frameLines(render("--to 30 --list"));
  ASSERT_FALSE(frames.empty());
  int error = 0;
  GifFileType* gif = DGifOpenFileName((dir.path() / "y42_01.gif").c_str(), &error);
  ASSERT_TRUE(gif) << error;
  ASSERT_EQ(DGifSlurp(gif), GIF_OK);
  EXPECT_EQ(gif->SWidth, 640);
  EXPECT_EQ(gif->SHeight, 480);
  ASSERT_TRUE(gif->SColorMap);
  EXPECT_EQ(gif->SColorMap->Colors[4].Red, 0xAA);
  EXPECT_EQ(gif->SColorMap->Colors[4].Green, 0);
  EXPECT_EQ(gif->SColorMap->Colors[9].Blue, 0xFF);
  ASSERT_GE(gif->ImageCount, 2);
  EXPECT_LE(gif->ImageCount, static_cast<int>(frames.size()));

  // The first image covers the screen and each later one the part that changed: laid one
  // over the other they end as the last frame, each of its rows repeated as 480 rows need.
  ASSERT_EQ(gif->SavedImages[0].ImageDesc.Width, 640);
  ASSERT_EQ(gif->SavedImages[0].ImageDesc.Height, 480);
  std::vector<std::uint8_t> canvas(640 * 480);
  for (int i = 0; i < gif->ImageCount; ++i) {
    const GifImageDesc& d = gif->SavedImages[i].ImageDesc;
    for (int y = 0; y < d.Height; ++y)
      for (int x = 0; x < d.Width; ++x)
        canvas[(d.Top + y) * 640 + d.Left + x] = gif->SavedImages[i].RasterBits[y * d.Width + x];
  }
  char name[32];
  std::snprintf(name, sizeof name, "y42_01_%04d.png", frames.back().record);
  const auto last = read(dir.path() / name);
  ASSERT_EQ(last.height, 350);
  int wrong = 0;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) wrong += canvas[y * 640 + x] != last.at(x, y * 350 / 480);
  EXPECT_EQ(wrong, 0);
  // Every image is shown long enough for a viewer to keep its time.
  for (int i = 0; i < gif->ImageCount; ++i) {
    GraphicsControlBlock control;
    ASSERT_EQ(DGifSavedExtensionToGCB(gif, i, &control), GIF_OK);
    EXPECT_GE(control.DelayTime, 2) << "image " << i;
  }
  DGifCloseFile(gif, &error);
}

TEST_F(Render, AnIncidentWithoutItsLibrariesIsRenderedWithAWarningForEach) {
  fs::create_directory(dir.path() / "alone");
  fs::copy_file(tevkittest::demoData() / "y42_01.df", dir.path() / "alone" / "y42_01.df");
  std::string output;
  EXPECT_EQ(tevkittest::runTevkit("render '" + (dir.path() / "alone" / "y42_01.df").string() + "' '" +
                                      (dir.path() / "out").string() + "' --from 5 --to 5",
                                  &output),
            0)
      << output;
  EXPECT_NE(output.find("warning: there is no common library tev.pdf beside"), std::string::npos) << output;
  EXPECT_NE(output.find("warning: there is no library y42_01.pdf beside"), std::string::npos) << output;
  EXPECT_TRUE(fs::exists(dir.path() / "out" / "y42_01_0005.png"));
  EXPECT_EQ(render("--from 5 --to 5").find("warning"), std::string::npos) << "the demo set has both";
}

TEST_F(Render, RefusalsSayWhyAndWriteNothing) {
  std::ofstream(dir.path() / "y42_01_0001.png") << "kept";
  struct Case {
    std::string options;
    int exitCode;
    const char* says;
  };
  const Case cases[] = {
      {"--from 5 --to 2", 2, "is not a range"},
      {"--to 32767", 2, "is not a range"},
      {"--from 1 --to 1", 1, "is there already"},
  };
  for (const Case& c : cases) {
    const std::string output = render(c.options, c.exitCode);
    EXPECT_NE(output.find(c.says), std::string::npos) << c.options << ": " << output;
  }
  std::string output;
  const fs::path text = dir.path() / "notes.df";
  std::ofstream(text) << "not an incident";
  EXPECT_EQ(tevkittest::runTevkit("render '" + text.string() + "' '" + (dir.path() / "out").string() + "'", &output),
            1);
  EXPECT_NE(output.find("not an incident file"), std::string::npos) << output;
  EXPECT_FALSE(fs::exists(dir.path() / "out"));
  // A good incident under a name that the incident list does not show.
  const fs::path renamed = dir.path() / "brief.df";
  fs::copy_file(tevkittest::demoData() / "y42_01.df", renamed);
  EXPECT_EQ(tevkittest::runTevkit("render '" + renamed.string() + "' '" + (dir.path() / "out").string() + "'", &output),
            1);
  EXPECT_NE(output.find("does not show"), std::string::npos) << output;
  EXPECT_FALSE(fs::exists(dir.path() / "out" / "brief.gif"));

  std::ifstream kept(dir.path() / "y42_01_0001.png");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "kept");
  EXPECT_FALSE(fs::exists(dir.path() / "y42_01.gif"));
}

}  // namespace
