#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/host/wav_writer.h"
#include "platform/machine/interrupts.h"
#include "platform/text/cp866.h"
#include "program_run.h"
#include "support/headless_machine.h"
#include "support/requirement.h"
#include "support/temp_directory.h"
#include "toolkit_screen.h"

namespace {

using shelltest::runProgram;
using uitest::expectText;
using uitest::readShot;

std::array<machine::InterruptVector, 4> programVectors(support::HeadlessMachine& m) {
  std::array<machine::InterruptVector, 4> vectors;
  for (std::size_t i = 0; i < shelltest::kProgramVectors.size(); ++i)
    vectors[i] = m.machine().vector(shelltest::kProgramVectors[i]);
  return vectors;
}

TEST(StartUp, BannerThenMainScreenWithTheStartHint) {
  support::TempDirectory dir;
  support::HeadlessMachine m("shot:hint.png Enter shot:main.png");
  const auto run = runProgram(m);
  EXPECT_EQ(run.exitCode, 124);
  EXPECT_EQ(run.standardOutput, "\nTEV, version 2.00 with PC Speaker.\n");
  const uitest::ToolkitScreen glyphs;  // draws the texts expected

  const auto hint = readShot("hint.png");
  EXPECT_EQ(hint.at(193, 154), 15);
  EXPECT_EQ(hint.at(445, 203), 15);
  EXPECT_EQ(hint.at(300, 158), 1);
  expectText(hint, 197, 161, text::cp866(u8"Для начала работы надо выбрать"), 15, 1);
  expectText(hint, 160, 339, text::cp866(u8"Для продолжения нажмите любую клавишу..."), 0, 3);

  const auto main = readShot("main.png");
  // The work area: dark grey with a cyan frame on its edge; the hint wiped.
  EXPECT_EQ(main.at(0, 13), 3);
  EXPECT_EQ(main.at(639, 336), 3);
  EXPECT_EQ(main.at(1, 14), 8);
  EXPECT_EQ(main.at(300, 158), 8);
  EXPECT_EQ(main.at(638, 335), 8);
  // The menu bar with "Случай" highlighted.
  EXPECT_EQ(main.at(0, 0), 3);
  EXPECT_EQ(main.at(639, 12), 3);
  EXPECT_EQ(main.at(92, 12), 15);
  expectText(main, 44, 4, text::cp866(u8"С"), 4, 15);
  expectText(main, 52, 4, text::cp866(u8"лучай"), 0, 15);
  expectText(main, 116, 4, text::cp866(u8"Д"), 4, 3);
  expectText(main, 124, 4, text::cp866(u8"анные"), 0, 3);
  expectText(main, 196, 4, text::cp866(u8"Н"), 4, 3);
  expectText(main, 300, 4, text::cp866(u8"П"), 4, 3);
  expectText(main, 380, 4, text::cp866(u8"К"), 4, 3);
  expectText(main, 536, 4, text::cp866(u8"В"), 4, 3);
  expectText(main, 544, 4, text::cp866(u8"ыход"), 0, 3);
  // The status line in its menu form.
  EXPECT_EQ(main.at(0, 336), 3);
  EXPECT_EQ(main.at(639, 349), 3);
  expectText(main, 32, 340, "F1", 4, 3);
  expectText(main, 48, 340, text::cp866(u8"-Помощь"), 0, 3);
  expectText(main, 120, 340, "F2", 4, 3);
  expectText(main, 136, 340, text::cp866(u8"-Данные"), 0, 3);
  expectText(main, 216, 340, text::cp866(u8"-Случай"), 0, 3);
  expectText(main, 296, 340, text::cp866(u8"-Назад"), 0, 3);
  expectText(main, 376, 340, text::cp866(u8"-Шаг"), 0, 3);
  expectText(main, 424, 340, "F9", 4, 3);
  expectText(main, 440, 340, text::cp866(u8"-Настройка"), 0, 3);
  expectText(main, 536, 340, "F10", 4, 3);
  expectText(main, 560, 340, text::cp866(u8"-Меню"), 0, 3);
}

TEST(StartUp, PageOneIsLightBackslashesInDarkGrey) {
  support::TempDirectory dir;
  support::HeadlessMachine m;
  runProgram(m);
  int grey = 0;
  int other = 0;
  for (int y = 0; y < 350; ++y) {
    for (int x = 0; x < 640; ++x) {
      const int colour = m.pixel(1, x, y);
      grey += colour == 8;
      other += colour != 8 && colour != 0;
    }
  }
  EXPECT_GT(grey, 640 * 350 / 16);
  EXPECT_LT(grey, 640 * 350 / 2);
  EXPECT_EQ(other, 0);
}

TEST(StartUp, KeysPressedDuringTheBannerAreDiscarded) {
  support::TempDirectory dir;
  // Both keys fall into the banner pause; the start hint is still waiting afterwards.
  support::HeadlessMachine m("wait:500 Enter wait:1000 Enter shot:after.png");
  EXPECT_EQ(runProgram(m).exitCode, 124);
  const auto shot = readShot("after.png");
  EXPECT_EQ(shot.at(300, 158), 1);
  EXPECT_EQ(shot.at(92, 12), 15);
}

// Every area's state of a run is gone when the next run starts, on a machine of its own: an
// incident chosen from the list and replayed with its sound, the altimeter shown, the
// converter chosen in the settings and the replay turned backwards gives the same screens
// and sound as the first run did. (A buffer kept from the first run would lie in the heap
// of a machine that is gone.)
TEST(StartUp, ASecondRunInTheSameProcessGoesAsTheFirst) {
  support::TempDirectory dir;
  const std::filesystem::path data = support::buildDirectory() / "demo" / "data";
  if (!std::filesystem::exists(data / "tev.pdf")) SKIP_UNLESS_ON_CI("the demo data set is not built: " + data.string());
  std::filesystem::copy(data, dir.path(), std::filesystem::copy_options::recursive);
  // The Mi-8's incident, which has no picture that waits for a key.
  constexpr const char* kKeys =
      "Space Enter Down Down Down shot:list.png Enter wait:1500 F4 wait:1500 F9 Down Down Down Down Enter C Enter Esc "
      "wait:1500 F7 wait:1000 F10";
  struct Outcome {
    int exitCode;
    std::vector<std::uint8_t> list, page0, page1;
    std::string sound;
  };
  Outcome runs[2];
  for (Outcome& outcome : runs) {
    support::HeadlessMachine m(kKeys);
    m.host().setAudioOutput(std::make_unique<host::WavWriter>("sound.wav"));
    outcome.exitCode = runProgram(m).exitCode;
    const auto pixels = [&](int index) {
      const auto& page = m.machine().video().page(index);
      return std::vector<std::uint8_t>(&page[0][0], &page[0][0] + sizeof page);
    };
    outcome.list = readShot("list.png").indices;
    outcome.page0 = pixels(0);
    outcome.page1 = pixels(1);
    std::ifstream wav("sound.wav", std::ios::binary);
    outcome.sound.assign(std::istreambuf_iterator<char>(wav), {});
  }
  EXPECT_EQ(runs[0].exitCode, 124);
  EXPECT_EQ(runs[1].exitCode, runs[0].exitCode);
  EXPECT_TRUE(runs[1].list == runs[0].list) << "the incident list";
  EXPECT_TRUE(runs[1].page0 == runs[0].page0) << "the replay's screen";
  EXPECT_TRUE(runs[1].page1 == runs[0].page1) << "the dials' working page";
  EXPECT_GT(runs[0].sound.size(), 48000u) << "a second of sound at least";
  EXPECT_TRUE(runs[1].sound == runs[0].sound) << "the sound";
}

struct QuitCase {
  const char* keys;
  const char* name;  // ASCII, for the test's name
  int exitCode;
};

void PrintTo(const QuitCase& c, std::ostream* out) { *out << c.name; }

class Quit : public ::testing::TestWithParam<QuitCase> {};

TEST_P(Quit, ExitMenuItemConfirmed) {
  support::TempDirectory dir;
  support::HeadlessMachine m(GetParam().keys);
  EXPECT_EQ(runProgram(m).exitCode, GetParam().exitCode);
}

INSTANTIATE_TEST_SUITE_P(Keys, Quit,
                         ::testing::Values(QuitCase{"Enter Left Enter Д", "by Left", 0},
                                           QuitCase{"Enter В Enter L", "by its first letter", 0},
                                           QuitCase{"Enter Right Right Right Enter Space Space Esc Space Left Enter Д",
                                                    "after help and Esc", 0},
                                           QuitCase{"Enter Left Enter Esc Enter Н", "answered no", 124},
                                           QuitCase{"Enter Left Enter Н Space Left Enter Д", "yes after no", 0}));

TEST(StartUp, AnsweringNoPutsTheScreenBackAndTheMenuBarGoesOn) {
  support::TempDirectory dir;
  support::HeadlessMachine m("Enter Left Enter shot:question.png Н shot:hint.png Space shot:menu.png");
  EXPECT_EQ(runProgram(m).exitCode, 124);
  const auto question = readShot("question.png");
  EXPECT_EQ(question.at(214, 161), 15);
  EXPECT_EQ(question.at(300, 165), 12);
  // Without an incident the start hint comes after every command, then the menu bar.
  EXPECT_EQ(readShot("hint.png").at(300, 158), 1);
  const auto menu = readShot("menu.png");
  EXPECT_TRUE(menu.at(214, 161) == 8 && menu.at(300, 165) == 8 && menu.at(440, 189) == 8);
  EXPECT_EQ(menu.at(92, 12), 15);  // "Случай" highlighted again
  EXPECT_EQ(menu.at(586, 12), 3);  // "Выход" no longer
}

struct EndCase {
  const char* keys;
  const char* name;
};

void PrintTo(const EndCase& c, std::ostream* out) { *out << c.name; }

class ProgramEnd : public ::testing::TestWithParam<EndCase> {};

// By "Выход" or from outside the program (the script used up), the run's vectors are set
// back and the text mode is on again.
TEST_P(ProgramEnd, SetsTheMachineBack) {
  support::TempDirectory dir;
  support::HeadlessMachine m(GetParam().keys);
  const auto before = programVectors(m);
  runProgram(m);
  EXPECT_EQ(programVectors(m), before);
  EXPECT_EQ(m.machine().video().mode(), machine::VideoMode::Text);
}

INSTANTIATE_TEST_SUITE_P(Ways, ProgramEnd,
                         ::testing::Values(EndCase{"Enter Left Enter Д", "quit"}, EndCase{"Enter", "in the menu bar"},
                                           EndCase{"", "at the start hint"}));

}  // namespace
