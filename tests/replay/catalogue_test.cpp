#include "replay/catalogue.h"

#include <gtest/gtest.h>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ostream>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/graphics/graphics.h"
#include "platform/text/cp866.h"
#include "replay/list_picture.h"
#include "support/temp_directory.h"
#include "toolkit_screen.h"
#include "ui/notices.h"

namespace {

using uitest::expectText;
using uitest::ToolkitScreen;

// The start of an incident file as the list reads it: record count, reserved byte, name, title.
std::string incidentStart(const std::string& title) { return std::string(3, '\0') + "inc@" + title + "@rest"; }

std::string title(int n) { return " Incident " + std::to_string(n); }

// The file of entry n (1-based) of writeIncidents.
std::string fileOf(int n) { return (n <= 10 ? "134_0" : "134_") + std::to_string(n - 1) + ".df"; }

// n incident files "134_00.df" onwards, titled " Incident 1" and so on.
void writeIncidents(const support::TempDirectory& dir, int n) {
  for (int i = 1; i <= n; ++i) dir.write(fileOf(i), incidentStart(title(i)));
}

std::string listLine(int n) {
  char number[8];
  std::snprintf(number, sizeof number, "%02d", n);
  return number + title(n);
}

// Row r of the list: the text at (25, 31 + 14r) on a bar from x 21 to 617.
void expectRow(const ToolkitScreen& m, int r, const std::string& text, int colour, int background) {
  const int y = 31 + 14 * r;
  expectText(m, 25, y, text.c_str(), colour, background);
  EXPECT_EQ(m.pixel(0, 21, y - 3), background) << "row " << r;
  EXPECT_EQ(m.pixel(0, 617, y + 10), background) << "row " << r;
  EXPECT_EQ(m.pixel(0, 20, y), 8) << "row " << r;
  EXPECT_EQ(m.pixel(0, 618, y), 8) << "row " << r;
}

// The list on screen shows entries first to first + 20 with the cursor on entry `cursor`
// (numbers 1-based).
void expectPage(const ToolkitScreen& m, int first, int cursor, int count) {
  for (int r = 0; r < 21; ++r) {
    const int n = first + r;
    if (n > count) {
      EXPECT_TRUE(m.allOf(21, 28 + 14 * r, 617, 41 + 14 * r, 8)) << "row " << r << " is empty";
      continue;
    }
    expectRow(m, r, listLine(n), n == cursor ? 0 : 15, n == cursor ? 7 : 8);
  }
}

struct ListRun {
  support::TempDirectory dir;
  char name[13] = "unchanged";
  replay::ListChoice choice = replay::ListChoice::Chosen;
  bool ended = false;

  explicit ListRun(int files) { writeIncidents(dir, files); }
  // Runs the list until it returns or the keys are used up.
  void choose() {
    try {
      choice = replay::chooseIncident(name);
    } catch (const support::RunEnded&) {
      ended = true;
    }
  }
};

TEST(IncidentList, ScreenWithTitleKeyLineFrameAndRows) {
  ListRun run(5);
  ToolkitScreen m;
  run.choose();
  ASSERT_TRUE(run.ended);
  // Title bar.
  EXPECT_EQ(m.pixel(0, 0, 0), 3);
  EXPECT_EQ(m.pixel(0, 639, 13), 3);
  expectText(m, 220, 3, text::cp866(u8"ВЫБОР ЛЕТНОГО ПРОИСШЕСТВИЯ"), 0, 3);
  EXPECT_TRUE(m.noneOf(440, 0, 639, 13, 4));  // no word of files left out
  // Key line, the red key names between the black words.
  EXPECT_EQ(m.pixel(0, 0, 336), 3);
  expectText(m, 10, 339, "\x18", 4, 3);
  expectText(m, 18, 339, ",PgUp", 4, 3);
  expectText(m, 58, 339, text::cp866(u8"-Вверх"), 0, 3);
  expectText(m, 122, 339, "\x19", 4, 3);
  expectText(m, 130, 339, ",PgDn", 4, 3);
  expectText(m, 170, 339, text::cp866(u8"-Вниз"), 0, 3);
  expectText(m, 226, 339, "Enter", 4, 3);
  expectText(m, 266, 339, text::cp866(u8"-Выбрать"), 0, 3);
  expectText(m, 346, 339, "Esc", 4, 3);
  expectText(m, 370, 339, text::cp866(u8"-Выход"), 0, 3);
  // The picture of the key line, its frame on its edge.
  EXPECT_TRUE(m.allOf(472, 337, 472 + replay::kListPictureWidth - 1, 337, 1));
  EXPECT_TRUE(m.allOf(472, 349, 472 + replay::kListPictureWidth - 1, 349, 1));
  EXPECT_EQ(m.pixel(0, 473, 338), 3);
  EXPECT_EQ(m.pixel(0, 471, 340), 3);
  // The list box with its outline from (4, 17) to (635, 332).
  EXPECT_TRUE(m.allOf(1, 15, 638, 16, 8));
  EXPECT_TRUE(m.allOf(4, 17, 635, 17, 15));
  EXPECT_TRUE(m.allOf(4, 332, 635, 332, 15));
  EXPECT_TRUE(m.allOf(4, 17, 4, 332, 15));
  EXPECT_TRUE(m.allOf(635, 17, 635, 332, 15));
  EXPECT_TRUE(m.allOf(1, 333, 638, 334, 8));
  expectPage(m, 1, 1, 5);
}

TEST(IncidentList, MasksInTheirOrderFilesWithoutTypeLeftOut) {
  support::TempDirectory dir;
  for (const char* name : {"y42_01.df", "154_01.df", "A12_07.DF", "134_02.df", "mi8_01.df", "134_01.df"})
    dir.write(name, incidentStart(name));
  for (const char* name : {"134_001.df", "xyz_01.df", "134_01.pdf", "134_01.df.bak"})
    dir.write(name, incidentStart("no"));
  ToolkitScreen m;
  char name[13];
  EXPECT_THROW(replay::chooseIncident(name), support::RunEnded);
  ASSERT_EQ(replay::catalogue.count, 6);
  const char* expected[] = {"01134_01.df", "02134_02.df", "03154_01.df", "04A12_07.DF", "05mi8_01.df", "06y42_01.df"};
  for (int i = 0; i < 6; ++i) {
    EXPECT_STREQ(replay::catalogue.entries[i].listLine, expected[i]);
    EXPECT_STREQ(replay::catalogue.entries[i].fileName, expected[i] + 2);
  }
}

TEST(IncidentList, WaitNoticeCountsTheFilesOfEachMask) {
  support::TempDirectory dir;
  writeIncidents(dir, 3);
  dir.write("y42_01.df", incidentStart("y"));
  ToolkitScreen m;
  ui::showWaitNotice();
  EXPECT_NE(replay::scanIncidentFiles("134_??.df"), 0);
  EXPECT_TRUE(m.allOf(361, 179, 385, 187, 2) == false);
  expectText(m, 361, 179, "003", 15, 2);
  EXPECT_TRUE(m.allOf(385, 179, 385, 187, 2));
  replay::scanIncidentFiles("y42_??.df");
  expectText(m, 361, 179, "001", 15, 2);
  EXPECT_EQ(replay::catalogue.count, 4);
  EXPECT_STREQ(replay::catalogue.entries[3].listLine, "04y");
}

struct KeysCase {
  const char* keys;
  int chosen;  // 1-based entry
};

void PrintTo(const KeysCase& c, std::ostream* out) { *out << c.keys; }

class FiveEntries : public testing::TestWithParam<KeysCase> {};

TEST_P(FiveEntries, KeysMoveTheCursorWithoutScrolling) {
  ListRun run(5);
  ToolkitScreen m(GetParam().keys);
  run.choose();
  ASSERT_FALSE(run.ended);
  EXPECT_EQ(run.choice, replay::ListChoice::Chosen);
  EXPECT_EQ(std::string(run.name), fileOf(GetParam().chosen));
  expectPage(m, 1, GetParam().chosen, 5);
}

INSTANTIATE_TEST_SUITE_P(Keys, FiveEntries,
                         testing::Values(KeysCase{"Enter", 1}, KeysCase{"Down Down Enter", 3},
                                         KeysCase{"Up Enter", 1},  // nothing above the first
                                         KeysCase{"PgDn Enter", 5}, KeysCase{"PgDn Down Enter", 5},
                                         KeysCase{"PgDn PgUp Enter", 1}, KeysCase{"Down Down PgUp Enter", 1},
                                         KeysCase{"F5 Down X Enter", 2},          // other keys do nothing
                                         KeysCase{"Down Esc Н Down Enter", 3}));  // quit refused

TEST(IncidentList, EscConfirmedReportsTheQuit) {
  ListRun run(5);
  ToolkitScreen m("Down Esc Д");
  run.choose();
  ASSERT_FALSE(run.ended);
  EXPECT_EQ(run.choice, replay::ListChoice::QuitConfirmed);
  EXPECT_STREQ(run.name, "unchanged");
}

TEST(IncidentList, QuitRefusedPutsTheListBack) {
  ListRun run(5);
  ToolkitScreen m("Down Esc Н");
  run.choose();
  ASSERT_TRUE(run.ended);
  expectPage(m, 1, 2, 5);
}

struct PageCase {
  int files;
  std::string keys;
  int first, cursor;  // entries shown first and under the cursor, 1-based
};

void PrintTo(const PageCase& c, std::ostream* out) { *out << c.files << " files, " << c.keys; }

class LongList : public testing::TestWithParam<PageCase> {};

TEST_P(LongList, ScrollsAndPagesWithTheCursorOnThePageShown) {
  const PageCase& c = GetParam();
  ListRun run(c.files);
  ToolkitScreen m(c.keys);
  run.choose();
  ASSERT_TRUE(run.ended);
  expectPage(m, c.first, c.cursor, c.files);
  EXPECT_TRUE(m.allOf(0, 335, 639, 335, 0));  // nothing drawn below the box
}

std::string downs(int n) {
  std::string keys;
  for (int i = 0; i < n; ++i) keys += "Down ";
  return keys;
}
std::string ups(int n) {
  std::string keys;
  for (int i = 0; i < n; ++i) keys += "Up ";
  return keys;
}

INSTANTIATE_TEST_SUITE_P(Keys, LongList,
                         testing::Values(PageCase{30, downs(20), 1, 21},           // the last row of the page
                                         PageCase{30, downs(21), 2, 22},           // scrolls by one line
                                         PageCase{30, downs(21) + ups(20), 2, 2},  // the top row of the scrolled page
                                         PageCase{30, downs(21) + ups(21), 1, 1},  // scrolls back by one
                                         PageCase{30, "PgDn", 10, 22},             // the last page, a page further
                                         PageCase{30, "PgDn PgDn", 10, 30},  // the last page shown: the last entry
                                         PageCase{30, "PgDn PgUp", 1, 1}, PageCase{30, "PgDn Up PgUp", 1, 1},
                                         PageCase{30, downs(30), 10, 30},  // nothing below the last
                                         // A page away would lie off the page shown: the cursor stays on it.
                                         PageCase{50, "PgDn", 30, 30}, PageCase{50, downs(45) + "PgUp", 1, 21}));

TEST(IncidentList, TitlesAreCutToTheListLine) {
  support::TempDirectory dir;
  const std::string title72(72, 'T');
  dir.write("134_01.df", incidentStart(title72.substr(0, 71) + "E"));
  dir.write("134_02.df", incidentStart(title72 + "OVER"));
  dir.write("134_03.df", std::string(3, '\0') + "no terminator at all");
  dir.write("134_04.df", std::string(3, '\0') + "inc@title without end");
  dir.write("134_05.df", "\x01");
  dir.write("134_06.df", incidentStart(std::string(text::cp866(u8"Отказ двигателя"))));
  ToolkitScreen m;
  char name[13];
  EXPECT_THROW(replay::chooseIncident(name), support::RunEnded);
  ASSERT_EQ(replay::catalogue.count, 6);
  EXPECT_EQ(std::string(replay::catalogue.entries[0].listLine), "01" + title72.substr(0, 71) + "E");
  EXPECT_EQ(std::string(replay::catalogue.entries[1].listLine), "02" + title72);
  EXPECT_STREQ(replay::catalogue.entries[2].listLine, "03");
  EXPECT_STREQ(replay::catalogue.entries[3].listLine, "04title without end");
  EXPECT_STREQ(replay::catalogue.entries[4].listLine, "05");
  EXPECT_EQ(std::string(replay::catalogue.entries[5].listLine), "06" + std::string(text::cp866(u8"Отказ двигателя")));
  // The 72nd character is the line's last, at x 25 + 73 * 8.
  expectText(m, 25 + 73 * 8, 31, "E", 0, 7);
  expectText(m, 25 + 73 * 8, 45, "T", 15, 8);
}

TEST(IncidentList, MoreFilesThanRoomAreCountedAndSaid) {
  ListRun run(83);
  ToolkitScreen m("PgDn PgDn");
  run.choose();
  ASSERT_TRUE(run.ended);
  EXPECT_EQ(replay::catalogue.count, 80);
  expectPage(m, 60, 80, 80);
  expectText(m, 632 - 8 * 17, 3, text::cp866(u8"Показаны 80 из 83"), 4, 3);
}

// A file that could not be opened was left out and then counted: "Показаны 4 из 5", as if
// the list had run out of room.
TEST(IncidentList, AFileThatCannotBeOpenedIsNeitherListedNorCounted) {
  ListRun run(5);
  ASSERT_EQ(chmod(fileOf(3).c_str(), 0), 0);
  // The superuser opens any file: its checks of the file system are made as another user's.
  const bool superuser = geteuid() == 0;
  if (superuser) {
    chmod(run.dir.path().c_str(), 0755);
    setfsuid(65534);
  }
  ToolkitScreen m;
  run.choose();
  if (superuser) setfsuid(0);
  EXPECT_EQ(replay::catalogue.count, 4);
  EXPECT_EQ(replay::catalogue.found, 4);
  EXPECT_TRUE(m.allOf(440, 0, 639, 13, 3)) << "no count of entries shown in the title bar";
}

TEST(IncidentList, BuiltOnceShownAgainFromTheTop) {
  ListRun run(5);
  ToolkitScreen m("Down Down Enter Enter");
  run.choose();
  EXPECT_STREQ(run.name, "134_02.df");
  run.dir.write("134_09.df", incidentStart("later"));
  std::remove("134_00.df");
  run.choose();
  EXPECT_STREQ(run.name, "134_00.df");  // the first entry, as the list found it
  EXPECT_EQ(replay::catalogue.count, 5);
  expectPage(m, 1, 1, 5);
}

TEST(IncidentList, NoFilesGiveAnEmptyName) {
  ListRun run(0);
  ToolkitScreen m("Down PgDn PgUp Enter");
  run.choose();
  ASSERT_FALSE(run.ended);
  EXPECT_STREQ(run.name, "");
  EXPECT_TRUE(m.allOf(21, 28, 617, 41, 7));  // the empty cursor row
  EXPECT_TRUE(m.allOf(21, 42, 617, 55, 8));
}

}  // namespace
