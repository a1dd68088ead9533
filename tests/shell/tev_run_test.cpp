// The built replay program, run headless on a copy of the demo data set.

#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "platform/pcx/toolkit.h"
#include "platform/text/cp866.h"
#include "support/png_reader.h"
#include "support/requirement.h"
#include "support/temp_directory.h"
#include "toolkit_screen.h"

namespace {

namespace fs = std::filesystem;

struct TevRun {
  int exitCode = -1;
  std::string standardOutput;
  std::string standardError;
};

std::string contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::set<std::string> filesIn(const fs::path& directory) {
  std::set<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(directory))
    names.insert(fs::relative(entry.path(), directory).string());
  return names;
}

class TevRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path data = support::buildDirectory() / "demo" / "data";
    if (!fs::exists(data / "tev.pdf")) SKIP_UNLESS_ON_CI("the demo data set is not built: " + data.string());
    fs::copy(data, dir_.path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  }

  // Runs tev in the data directory with the key script; the last screen goes to end.png.
  TevRun run(const std::string& keys, const std::string& environment = "") {
    const fs::path program = support::buildDirectory() / "apps" / "tev";
    const std::string command = "cd '" + dir_.path().string() + "' && TMPDIR='" + scratch_.path().string() +
                                "' XDG_RUNTIME_DIR= " + environment + " TEV_HOST=headless TEV_KEYS='" + keys +
                                "' TEV_SCREENSHOT=end.png '" + program.string() + "' >out.txt 2>err.txt";
    const int status = std::system(command.c_str());
    TevRun result;
    if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    result.standardOutput = contents(dir_.path() / "out.txt");
    result.standardError = contents(dir_.path() / "err.txt");
    fs::remove(dir_.path() / "out.txt");
    fs::remove(dir_.path() / "err.txt");
    return result;
  }

  // Every regular file of the data directory with its bytes.
  std::map<std::string, std::string> dataFiles() const {
    std::map<std::string, std::string> files;
    for (const std::string& name : filesIn(dir_.path()))
      if (fs::is_regular_file(dir_.path() / name)) files[name] = contents(dir_.path() / name);
    return files;
  }

  support::Screenshot shot(const char* name) {
    auto picture = support::readScreenshot((dir_.path() / name).string());
    EXPECT_TRUE(picture) << name;
    const support::Screenshot blank{640, 350, std::vector<std::uint8_t>(640 * 350, 0xFF)};
    fs::remove(dir_.path() / name);
    return picture ? *picture : blank;
  }

  support::TempDirectory scratch_;  // where the run keeps the files it creates
  support::TempDirectory dir_;
};

TEST_F(TevRunTest, ARunEndedInTheHelpBoxWritesNothingInTheDataDirectoryAndLeavesNoFile) {
  const auto before = filesIn(dir_.path());
  // Help from the menu bar; the box's snapshot exists while the key script ends the run.
  const TevRun result = run("wait:3700 Enter Right Right Right Right Enter");
  EXPECT_EQ(result.exitCode, 124) << result.standardError;
  EXPECT_EQ(shot("end.png").at(72, 70), 15) << "the help box is shown";
  EXPECT_EQ(filesIn(dir_.path()), before);
  EXPECT_EQ(filesIn(scratch_.path()), std::set<std::string>{}) << "the run's scratch folder is removed";
}

TEST_F(TevRunTest, TitleThenMainScreenThenQuit) {
  const auto before = filesIn(dir_.path());
  // The timed key falls into the title's reveal and is discarded.
  const TevRun result = run("shot:title.png wait:3700 Enter shot:main.png Enter Left Enter Д");
  EXPECT_EQ(result.exitCode, 0) << result.standardError;
  EXPECT_EQ(result.standardOutput, "\nTEV, version 2.00 with PC Speaker.\n");

  const auto title = shot("title.png");
  const auto main = shot("main.png");
  const auto end = shot("end.png");
  EXPECT_EQ(filesIn(dir_.path()), before);  // no snapshot left behind

  // The title pictures as the toolkit shows them from the data set's library (the test
  // works in the data directory).
  uitest::ToolkitScreen reference;
  pcx::showLibraryImage("tev.pdf", "tit_01_r.pcx", 0, 0, 0);
  EXPECT_EQ(title.at(0, 0), reference.pixel(0, 0, 0));
  EXPECT_EQ(title.at(639, 349), reference.pixel(0, 639, 349));
  pcx::showLibraryImage("tev.pdf", "tit_04_r.pcx", 0, 0, 0);
  int centreWrong = 0;
  for (int y = 170; y < 180; ++y)
    for (int x = 312; x < 328; ++x) centreWrong += title.at(x, y) != reference.pixel(0, x, y);
  EXPECT_EQ(centreWrong, 0);

  // The main screen with the start hint.
  EXPECT_EQ(main.at(0, 13), 3);
  EXPECT_EQ(main.at(5, 100), 8);
  EXPECT_EQ(main.at(92, 12), 15);
  EXPECT_EQ(main.at(193, 154), 15);
  EXPECT_EQ(main.at(300, 158), 1);
  uitest::expectText(main, 197, 161, text::cp866(u8"Для начала работы надо выбрать"), 15, 1);
  uitest::expectText(main, 160, 339, text::cp866(u8"Для продолжения нажмите любую клавишу..."), 0, 3);

  // At the end "Выход" is highlighted and the question is gone.
  EXPECT_EQ(end.at(586, 12), 15);
  EXPECT_EQ(end.at(92, 12), 3);
  EXPECT_EQ(end.at(300, 165), 8);
  uitest::expectText(end, 48, 340, text::cp866(u8"-Помощь"), 0, 3);
}

// Pixels of the colour on a row, between two columns.
int countOnRow(const support::Screenshot& shot, int y, int left, int right, int colour) {
  int count = 0;
  for (int x = left; x <= right; ++x) count += shot.at(x, y) == colour;
  return count;
}

bool alike(const support::Screenshot& a, const support::Screenshot& b, int left, int top, int right, int bottom) {
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x)
      if (a.at(x, y) != b.at(x, y)) return false;
  return true;
}

// The 16-bit samples of a mono WAV file, after its 44-byte header.
std::vector<std::int16_t> wavSamples(const fs::path& file) {
  const std::string bytes = contents(file);
  std::vector<std::int16_t> samples;
  for (std::size_t i = 44; i + 1 < bytes.size(); i += 2)
    samples.push_back(
        static_cast<std::int16_t>(static_cast<std::uint8_t>(bytes[i]) | static_cast<std::uint8_t>(bytes[i + 1]) << 8));
  return samples;
}

TEST_F(TevRunTest, AnIncidentChosenFromTheListIsReplayedWithItsSound) {
  const auto before = dataFiles();
  // Space takes the start hint, Enter "Случай" and then the first incident, which replays
  // at the pace of its flight: its first picture that waits for a key comes after 96 s, when
  // the used-up script has ended the run.
  const TevRun result =
      run("Space Enter shot:list.png Enter shot:first.png wait:1000 Tab shot:later.png wait:20000 Tab",
          "TEV_AUDIO_OUT=sound.wav");
  EXPECT_EQ(result.exitCode, 124) << result.standardError;
  const auto list = shot("list.png");
  const auto first = shot("first.png");
  const auto later = shot("later.png");
  const auto samples = wavSamples(dir_.path() / "sound.wav");
  fs::remove(dir_.path() / "sound.wav");
  fs::remove(dir_.path() / "end.png");
  EXPECT_TRUE(dataFiles() == before) << "the data files as they were, and no snapshot left";

  uitest::ToolkitScreen glyphs;  // draws the texts expected
  uitest::expectText(list, 220, 3, text::cp866(u8"ВЫБОР ЛЕТНОГО ПРОИСШЕСТВИЯ"), 0, 3);
  uitest::expectText(list, 25, 31, "01", 0, 7);  // the cursor on the first incident

  EXPECT_EQ(first.at(248, 17), 15) << "the information line's frame";
  uitest::expectText(first, 254, 20, text::cp866(u8"Время МСК"), 0, 7);
  EXPECT_EQ(first.at(254, 29), 4) << "the progress bar's border";
  EXPECT_EQ(first.at(5, 17), 15) << "message window 1's frame";
  EXPECT_LT(countOnRow(first, 100, 260, 620, 8), 10) << "pane 1's picture, not the work area's grey";
  EXPECT_GT(countOnRow(first, 285, 5, 124, 0), 40) << "the variometer's face";
  EXPECT_GT(countOnRow(first, 285, 124, 243, 0), 40) << "the airspeed indicator's face";
  uitest::expectText(first, 32, 340, "F1", 4, 3);

  EXPECT_GT(countOnRow(later, 30, 255, 628, 12), countOnRow(first, 30, 255, 628, 12)) << "the bar has moved";
  EXPECT_FALSE(alike(first, later, 373, 20, 436, 27)) << "clock 1 reads later";

  ASSERT_GT(samples.size(), 44100u);
  int sounding = 0;
  for (std::size_t i = 1; i < samples.size(); ++i) sounding += std::abs(samples[i] - samples[i - 1]) > 64;
  EXPECT_GT(sounding, 4410) << "the incident's clips, not silence";
}

// Pixels of the colour in a rectangle.
int countIn(const support::Screenshot& shot, int left, int top, int right, int bottom, int colour) {
  int count = 0;
  for (int y = top; y <= bottom; ++y) count += countOnRow(shot, y, left, right, colour);
  return count;
}

TEST_F(TevRunTest, ASessionThroughDataPagesSettingsAndTheTestInTheChild) {
  const auto before = dataFiles();
  // The Mi-8's incident, fourth in the list, has no picture that waits for a key, and the
  // keys that reach the replay come long before its end notice: every timed key below is
  // read by a hot-key poll, every untimed one by the screen that waits for it. The test's
  // first question has two blanks, answered right; F3 then leaves the test.
  const TevRun result =
      run("Space Enter Down Down Down Enter shot:replay.png wait:1500 F2 shot:page1.png PgDn shot:page2.png Esc "
          "wait:500 F9 shot:settings.png Esc wait:500 R shot:question.png 1 0 Enter 6 0 Enter shot:answered.png F3 "
          "shot:back.png wait:1000 D shot:quit.png Д");
  EXPECT_EQ(result.exitCode, 0) << result.standardError;
  const auto replay = shot("replay.png");
  const auto page1 = shot("page1.png");
  const auto page2 = shot("page2.png");
  const auto settings = shot("settings.png");
  const auto question = shot("question.png");
  const auto answered = shot("answered.png");
  const auto back = shot("back.png");
  const auto quit = shot("quit.png");
  fs::remove(dir_.path() / "end.png");
  EXPECT_TRUE(dataFiles() == before) << "the data files as they were, and no snapshot left";

  uitest::ToolkitScreen glyphs;  // draws the texts expected
  EXPECT_EQ(replay.at(248, 17), 15) << "the information line's frame";
  EXPECT_GT(countOnRow(replay, 285, 5, 124, 0), 40) << "the variometer's face";
  uitest::expectText(replay, 32, 340, "F1", 4, 3);

  // F2: the text data pages, with the status cell "Данные" highlighted in the menu bar.
  EXPECT_EQ(page1.at(5, 17), 15) << "the page area's outline";
  EXPECT_EQ(page1.at(600, 320), 7) << "the page area";
  uitest::expectText(page1, 16, 339, "PgDn", 4, 3);
  uitest::expectText(page1, 560, 339, "01", 0, 3);
  uitest::expectText(page2, 560, 339, "02", 0, 3);
  EXPECT_FALSE(alike(page1, page2, 6, 18, 633, 331)) << "another page";

  // F9: the settings box over the replay as Esc in the viewer put it back.
  EXPECT_EQ(settings.at(192, 14), 8) << "the box's frame";
  EXPECT_EQ(settings.at(325, 24), 0) << "\"Назад\" highlighted";
  EXPECT_EQ(settings.at(325, 38), 15) << "the next item";
  uitest::expectText(settings, 343, 26, "N", 8, 15);
  uitest::expectText(settings, 448, 340, text::cp866(u8"Настройка"), 15, 3);
  EXPECT_TRUE(alike(replay, settings, 5, 100, 190, 160)) << "message window 2 as the viewer found it";

  // R: the test program's screen on the shared page 0; its answers in the answer column.
  for (const auto* s : {&question, &answered}) {
    EXPECT_EQ(s->at(0, 0), 3) << "the test's top line";
    EXPECT_EQ(s->at(3, 200), 8) << "its back panel";
    EXPECT_EQ(s->at(6, 200), 15) << "the question frame";
    EXPECT_EQ(s->at(300, 250), 7) << "the question area";
  }
  EXPECT_EQ(countIn(question, 554, 60, 632, 100, 7), 79 * 41) << "no answer yet";
  EXPECT_LT(countIn(answered, 554, 60, 632, 100, 7), 79 * 41) << "the right answers shown";

  // Back in the replay: both pages put back, so the dials are drawn whole again.
  EXPECT_EQ(back.at(248, 17), 15);
  EXPECT_GT(countOnRow(back, 285, 5, 124, 0), 40) << "the variometer's face";
  EXPECT_GT(countOnRow(back, 285, 124, 243, 0), 40) << "the airspeed indicator's face";
  uitest::expectText(back, 32, 340, "F1", 4, 3);
  EXPECT_EQ(back.at(5, 17), 15) << "message window 1's frame";
  EXPECT_LT(countOnRow(back, 100, 260, 620, 8), 10) << "pane 1's picture";

  // D: the quit question over the replay, answered with Д.
  EXPECT_EQ(quit.at(214, 161), 15) << "the question box's outline";
  uitest::expectText(quit, 216, 171, text::cp866(u8"  Закончить работу(Д/Н)?  "), 15, 12);
}

TEST_F(TevRunTest, ScriptUsedUpEndsTheRunThroughTheTeardown) {
  const TevRun result = run("Enter");
  EXPECT_EQ(result.exitCode, 124);
  EXPECT_NE(result.standardError.find("key script exhausted"), std::string::npos);
  const auto end = shot("end.png");
  EXPECT_EQ(end.at(92, 12), 15);
}

}  // namespace
