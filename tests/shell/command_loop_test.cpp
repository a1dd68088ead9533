// The command loop and the hot keys on a whole run of the program over a small incident:
// 60 data frames whose clock 1 reads the record's number in seconds, with a message at
// every tenth record. Screens are read from the key script's shots.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/glyphs/glyph_table.h"
#include "platform/text/cp866.h"
#include "program_run.h"
#include "support/headless_machine.h"
#include "support/incident_bytes.h"
#include "support/png_reader.h"
#include "support/temp_directory.h"
#include "toolkit_screen.h"

namespace {

using shelltest::runProgram;
using uitest::readShot;

// Start hint, "Случай", the first incident of the list.
constexpr const char* kOpen = "Space Enter Enter ";

class CommandLoop : public ::testing::Test {
 protected:
  CommandLoop() {
    support::IncidentContent content;
    const std::int16_t layout[20] = {0, 0, 0, 0, 0, 0, 0, 0, 8, 50, 200, 60, 8, 120, 200, 60, 8, 190, 200, 40};
    std::copy(std::begin(layout), std::end(layout), content.layout.begin());
    // Records 0, 10, 20, 30, 40 and 50 get a message; the others get an empty text. The tests of
    // F8 count on this spacing.
    for (int i = 0; i < 60; ++i) {
      support::RecordContent record = support::frame(i % 10 == 0 ? "message" : "");
      // This word drives clock 1, so a screenshot tells which record was on show: record 20 reads
      // 00:00:20.
      record.w[18] = static_cast<std::int16_t>(i);
      content.records.push_back(record);
    }
    dir_.write("134_01.df", support::incidentBytes(content));
    dir_.write("134_01.cdf", "1\r\n");
  }

  // Each call starts a new machine with its own key script over the same directory, so a test may
  // run the program twice. The shots exist only after this returns. The tests expect 124 when the
  // script's last key leaves the program running, and another code when the program ends itself.
  int run(const std::string& keys) {
    support::HeadlessMachine m(keys);
    return runProgram(m).exitCode;
  }

  support::TempDirectory dir_;
};

// The text stands there in the colour, each of its glyphs' pixels and no other.
bool textAt(const support::Screenshot& shot, int x, int y, const char* text, int colour) {
  // The text has to be in CP866 already, since each byte picks one 8 by 8 glyph, and each glyph
  // stands 8 pixels right of the one before.
  for (int i = 0; text[i] != '\0'; ++i) {
    // Cyrillic codes lie above 127 and would be negative indexes where char is signed.
    const auto code = static_cast<std::uint8_t>(text[i]);
    for (int row = 0; row < 8; ++row)
      for (int column = 0; column < 8; ++column) {
        // The high bit of a glyph row is its leftmost pixel.
        const bool set = glyphs::glyphTable[8 * code + row] & (0x80 >> column);
        // Both directions count: a glyph pixel in another colour fails, and so does a background
        // pixel in the text's colour. The background may otherwise have any colours.
        if (set != (shot.at(x + 8 * i + column, y + row) == colour)) return false;
      }
  }
  return true;
}

// The record whose clock 1 is shown, -1 when none is.
int shownRecord(const support::Screenshot& shot) {
  // The clock is not decoded; each of the 60 possible readings is drawn up and compared until one
  // matches. Second 7, for example, is looked for as 00:00:07 in colour 0. A clock beyond 59
  // seconds would give -1.
  for (int seconds = 0; seconds < 60; ++seconds) {
    char clock[12];
    std::snprintf(clock, sizeof clock, "00:00:%2.2d", seconds);
    if (textAt(shot, 373, 20, clock, 0)) return seconds;
  }
  return -1;
}

// One pixel just inside the item's top left corner decides, colour 15 meaning highlighted. Items
// count from 0, so 1 is the incident item and 3 the settings; the index must stay within the seven
// positions.
bool menuBarHighlighted(const support::Screenshot& shot, int item) {
  constexpr int kItemX[] = {0, 40, 112, 192, 296, 376, 532};
  return shot.at(kItemX[item] + 2, 2) == 15;
}

// x is the left edge of the word itself, and the word must be in CP866. A word that stands there
// in another colour gives false.
bool statusCellWhite(const support::Screenshot& shot, int x, const char* word) {
  return textAt(shot, x, 340, word, 15);
}

TEST_F(CommandLoop, KeysThatActAtOnceNeverLeaveTheReplay) {
  // F8 waits at the next record with a message; F7 at that wait turns the replay at once,
  // twice, and F8 at the next wait turns step mode off; F7 turns back, F1 shows the help and
  // the replay goes on; a key that is not a hot key (Tab) is read and dropped.
  EXPECT_EQ(run(std::string(kOpen) + "wait:100 F8 shot:step.png F7 shot:step2.png F7 shot:step3.png F8 " +
                "shot:back0.png wait:40 F7 shot:back1.png wait:40 Tab shot:back2.png wait:40 F1 " +
                "shot:help.png Space shot:resumed.png wait:40 Tab"),
            124);
  // The three step shots fall at waits on message records, so exact numbers can be expected. The
  // shots after step mode is off are taken in a running replay and are only compared with each
  // other.
  const auto step = readShot("step.png");
  EXPECT_EQ(shownRecord(step), 20);  // F8 at record 12: the next message is at 20
  EXPECT_TRUE(statusCellWhite(step, 384, text::cp866(u8"Шаг")));
  const auto step2 = readShot("step2.png");
  EXPECT_EQ(shownRecord(step2), 10) << "backwards from the wait at 20";
  EXPECT_TRUE(statusCellWhite(step2, 304, text::cp866(u8"Назад")));
  EXPECT_EQ(shownRecord(readShot("step3.png")), 20) << "forwards again from the wait at 10";
  const auto back0 = readShot("back0.png"), back1 = readShot("back1.png"), back2 = readShot("back2.png");
  EXPECT_LT(shownRecord(back1), shownRecord(back0)) << "F7 turned the replay back";
  EXPECT_LT(shownRecord(back2), shownRecord(back1));
  EXPECT_TRUE(statusCellWhite(back2, 304, text::cp866(u8"Назад")));
  const auto help = readShot("help.png");
  EXPECT_EQ(help.at(72, 70), 15) << "the help window";
  const auto resumed = readShot("resumed.png");
  // A smaller number than before the help proves two things at once: the replay went on, and it
  // kept its backward direction.
  EXPECT_LT(shownRecord(resumed), shownRecord(back2)) << "still replaying backwards";
  EXPECT_FALSE(menuBarHighlighted(resumed, 1)) << "F1 never passes through the menu bar";
  EXPECT_TRUE(textAt(resumed, 56, 340, text::cp866(u8"Помощь"), 0));
}

TEST_F(CommandLoop, AltimeterSwitchRedrawsTheLeftInstrumentAtOnce) {
  // The two F7 presses turn the replay back and then forwards again before the first shot, so F4
  // is tried after changes of direction as well.
  EXPECT_EQ(run(std::string(kOpen) + "wait:40 F7 wait:40 F7 shot:before.png wait:40 F4 shot:after.png F8"), 124);
  const auto before = readShot("before.png"), after = readShot("after.png");
  int differing = 0;
  for (int y = 238; y < 333; ++y)
    for (int x = 5; x < 125; ++x) differing += before.at(x, y) != after.at(x, y);
  // The area compared is 120 by 95 pixels, 11,400 in all. More than 100 must differ, so a few
  // changed pixels do not pass for a new instrument.
  EXPECT_GT(differing, 100) << "the altimeter in the variometer's place";
  EXPECT_FALSE(menuBarHighlighted(after, 1));
}

TEST_F(CommandLoop, EscInTheMenuBarResumesAtTheRecordWhereF10LeftTheReplay) {
  // The second F10 is followed by Enter alone: the menu bar opens with the incident item
  // highlighted, so Enter leads straight to the list.
  EXPECT_EQ(run(std::string(kOpen) + "wait:100 F10 shot:menu.png Esc shot:resumed.png wait:5 Tab shot:menu2.png " +
                "wait:50 F10 Enter shot:list.png"),
            124);
  const auto menu = readShot("menu.png");
  EXPECT_TRUE(menuBarHighlighted(menu, 1));
  EXPECT_TRUE(statusCellWhite(menu, 568, text::cp866(u8"Меню")));
  // F10 is taken at record r, whose clock is not yet shown; Esc replays r again.
  EXPECT_EQ(shownRecord(readShot("resumed.png")), shownRecord(menu) + 1);
  EXPECT_TRUE(textAt(readShot("list.png"), 220, 3, text::cp866(u8"ВЫБОР ЛЕТНОГО ПРОИСШЕСТВИЯ"), 0));
}

TEST_F(CommandLoop, ADamagedIncidentFileIsRefusedWithANoticeAndTheListComesBack) {
  support::IncidentContent content;
  content.InfoStr = "Cut short";
  content.records = {support::frame("a"), support::frame("b")};
  const std::string bytes = support::incidentBytes(content);
  // Cutting 30 bytes off the end leaves the file shorter than its content needs. The name sorts
  // before 134_01.df, so the script's first Enter in the list picks the damaged file, and Down
  // then reaches the whole one.
  dir_.write("134_00.df", bytes.substr(0, bytes.size() - 30));  // first in the list
  EXPECT_EQ(run("Space Enter Enter shot:notice.png Space shot:list.png Down Enter shot:replay.png wait:100 Tab"), 124);
  const auto notice = readShot("notice.png");
  EXPECT_TRUE(textAt(notice, 197, 161, text::cp866(u8"Файл происшествия поврежден:"), 15));
  EXPECT_TRUE(textAt(notice, 197, 175, "134_00.df", 15));
  EXPECT_TRUE(textAt(readShot("list.png"), 220, 3, text::cp866(u8"ВЫБОР ЛЕТНОГО ПРОИСШЕСТВИЯ"), 0));
  // Above 0 rules out both a screen without a clock, which gives -1, and a replay stuck at its
  // first record.
  EXPECT_GT(shownRecord(readShot("replay.png")), 0) << "the next incident chosen is replayed";
}

// This is a plain TEST without the CommandLoop fixture, whose constructor would put an incident
// into the directory. The second Enter of kOpen therefore meets a list with nothing to choose, and
// the run ends with code 0 and a message.
TEST(EmptyIncidentList, EnterOnItEndsTheProgramAsAFileThatCannotBeOpened) {
  support::TempDirectory dir;
  support::HeadlessMachine m(kOpen);
  const auto run = runProgram(m);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_NE(run.standardOutput.find(reinterpret_cast<const char*>(u8"Ошибка открытия файла\n")), std::string::npos);
}

struct QuestionCase {
  const char* key;
  const char* answer;
  const char* name;
  bool list;  // the answer opens the incident list; else the replay goes on
};

// GoogleTest finds this by argument type and prints the case's name in a failure instead of the
// struct's bytes.
void PrintTo(const QuestionCase& c, std::ostream* out) { *out << c.name; }

class QuitQuestion : public CommandLoop, public ::testing::WithParamInterface<QuestionCase> {};

TEST_P(QuitQuestion, DAnswerOpensTheListAndNLetsTheReplayGoOn) {
  const QuestionCase& c = GetParam();
  EXPECT_EQ(run(std::string(kOpen) + "wait:100 " + c.key + " shot:question.png " + c.answer +
                " shot:after.png wait:50 Tab shot:later.png"),
            124);
  const auto question = readShot("question.png");
  EXPECT_EQ(question.at(300, 165), 12) << "the quit question";
  const auto after = readShot("after.png");
  if (c.list) {
    EXPECT_TRUE(textAt(after, 220, 3, text::cp866(u8"ВЫБОР ЛЕТНОГО ПРОИСШЕСТВИЯ"), 0));
  } else {
    EXPECT_EQ(after.at(300, 165), 8) << "the question's area put back";
    // The question's shot shows the record at which the replay stopped, so any later one proves
    // that it runs again.
    EXPECT_GT(shownRecord(readShot("later.png")), shownRecord(question));
  }
}

INSTANTIATE_TEST_SUITE_P(Keys, QuitQuestion,
                         ::testing::Values(QuestionCase{"F3", "Д", "F3_yes", true},
                                           QuestionCase{"F3", "Н", "F3_no", false},
                                           QuestionCase{"Esc", "Д", "Esc_yes", true},
                                           QuestionCase{"Esc", "Н", "Esc_no", false},
                                           QuestionCase{"C", "Д", "C_yes", true}),
                         [](const ::testing::TestParamInfo<QuestionCase>& info) { return info.param.name; });

TEST_F(CommandLoop, DAsksTheQuitQuestionOfExitAndRStartsTheTestAtOnce) {
  // Д ends the program here with code 0, whereas after F3, Esc or C the same answer opens the
  // incident list.
  EXPECT_EQ(run(std::string(kOpen) + "wait:100 D shot:question.png Д"), 0);
  EXPECT_EQ(readShot("question.png").at(300, 165), 12);
  // No test program beside the tests or in the data directory: it cannot be started.
  EXPECT_EQ(run(std::string(kOpen) + "wait:100 R"), 11);
}

// The letter keys act as the function keys they stand for.
class KeyPair : public CommandLoop, public ::testing::WithParamInterface<const char*> {};

// Settings and help keys get a fixture each because an instantiation supplies its keys to every
// TEST_P of its suite; with a shared one, F9 would also be run through the help test.
class SettingsKey : public KeyPair {};

TEST_P(SettingsKey, OpensTheSettingsWithSettingsHighlightedInTheMenuBarAndTheStatusLine) {
  EXPECT_EQ(run(std::string(kOpen) + "wait:100 " + GetParam() + " shot:settings.png Esc shot:after.png wait:50 Tab"),
            124);
  const auto settings = readShot("settings.png");
  EXPECT_TRUE(menuBarHighlighted(settings, 3));
  EXPECT_TRUE(statusCellWhite(settings, 448, text::cp866(u8"Настройка")));
  EXPECT_EQ(settings.at(360, 90), 15) << "the settings box";
  EXPECT_FALSE(menuBarHighlighted(readShot("after.png"), 3));
}

INSTANTIATE_TEST_SUITE_P(Keys, SettingsKey, ::testing::Values("F9", "Y"));

class HelpKey : public KeyPair {};

TEST_P(HelpKey, ShowsTheHelpAndTheReplayGoesOn) {
  EXPECT_EQ(run(std::string(kOpen) + "wait:100 " + GetParam() + " shot:help.png Space shot:after.png wait:50 Tab"),
            124);
  EXPECT_EQ(readShot("help.png").at(72, 70), 15) << "the help window";
  const auto after = readShot("after.png");
  EXPECT_EQ(after.at(72, 70), 7) << "message window 1 again where the help was";
  // After the same wait of 100 the key arrives at record 12, so a higher number means that records
  // were replayed after the help closed.
  EXPECT_GT(shownRecord(after), 12) << "replayed on";
  EXPECT_FALSE(menuBarHighlighted(after, 1));
}

INSTANTIATE_TEST_SUITE_P(Keys, HelpKey, ::testing::Values("F1", "G"));

struct BeforeIncidentCase {
  const char* keys;
  const char* name;
  bool helpFirst;
};

void PrintTo(const BeforeIncidentCase& c, std::ostream* out) { *out << c.name; }

class BeforeAnIncident : public CommandLoop, public ::testing::WithParamInterface<BeforeIncidentCase> {};

TEST_P(BeforeAnIncident, CommandsShowTheStartHintAndTheMenuBarComesBackAtIncident) {
  const BeforeIncidentCase& c = GetParam();
  // Space only closes the start hint, and no incident is opened. In the help case the help window
  // comes first and needs a Space of its own before the hint appears.
  EXPECT_EQ(run(std::string("Space ") + c.keys + (c.helpFirst ? " shot:help.png Space" : "") +
                " shot:hint.png Space shot:menu.png"),
            124);
  if (c.helpFirst) {
    EXPECT_EQ(readShot("help.png").at(72, 70), 15);
  }
  EXPECT_EQ(readShot("hint.png").at(300, 158), 1) << "the start hint";
  const auto menu = readShot("menu.png");
  EXPECT_TRUE(menuBarHighlighted(menu, 1));
  EXPECT_EQ(menu.at(300, 158), 8) << "the hint wiped";
}

// The highlight starts at item 1, so each Right adds one: two reach item 3, the settings, three
// reach the help and four the test.
INSTANTIATE_TEST_SUITE_P(Commands, BeforeAnIncident,
                         ::testing::Values(BeforeIncidentCase{"Right Enter", "data", false},
                                           BeforeIncidentCase{"Right Right Enter", "settings", false},
                                           BeforeIncidentCase{"Right Right Right Right Enter", "test", false},
                                           BeforeIncidentCase{"Right Right Right Enter", "help", true},
                                           BeforeIncidentCase{"Esc", "Esc", false}),
                         [](const ::testing::TestParamInfo<BeforeIncidentCase>& info) { return info.param.name; });

}  // namespace
