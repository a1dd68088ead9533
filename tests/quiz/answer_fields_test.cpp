// The answer fields, driven by key scripts.
#include "quiz/answer_fields.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/text/cp866.h"
#include "platform/ygraphics/ygraphics.h"
#include "quiz/test_screen.h"
#include "quiz_fixture.h"

namespace {

using namespace quiztest;

// Runs a field until the key script is used up in it.
template <class Use>
void untilTheScriptEnds(Use use) {
  try {
    use();
  } catch (const support::RunEnded&) {
  }
}

class Field : public ::testing::Test {
 protected:
  // A machine with the key script and the test screen's layout.
  QuizRun& screen(const char* keys) {
    q_.reset();  // its machine first: a machine leaving stops being the active one
    q_ = std::make_unique<QuizRun>(keys);
    ygraphics::open();
    quiz::installFont();
    quiz::drawTestScreen();
    return *q_;
  }
  std::unique_ptr<QuizRun> q_;
};

TEST_F(Field, NumberFieldTakesDigitsOnly) {
  struct Case {
    const char* keys;
    int value;
  };
  const Case cases[] = {
      {"Enter", 0},
      {"0 0 7 Enter", 7},
      {"1 2 Esc 3 Enter", 3},
      {"1 a Backspace Л - . F1 Left 2 Enter", 12},
      {"3 2 7 6 8 Enter", -32768},
      {"6 5 5 3 7 Enter", 1},
      {"1 2 3 4 5 6 7 8 9 Enter", static_cast<std::int16_t>(12345678 % 65536)},
  };
  for (const Case& c : cases) {
    screen(c.keys);
    EXPECT_EQ(quiz::NumberField(141, 19), c.value) << c.keys;
  }
}

// Ctrl or Alt with a key has no character: its scan code, which the console gives next, was
// read as one. Ctrl+M typed "2", Ctrl+B and Ctrl+N "0" and "1", Alt+= ended the field like
// Enter and Ctrl+] emptied it like Esc.
TEST_F(Field, KeysWithoutACharacterTypeNothing) {
  using Keys = std::vector<machine::KeyEntry>;
  struct Case {
    Keys pressed;  // before the script's keys
    const char* keys;
    bool real;
    double value;
  };
  const Case cases[] = {
      {{{0x32, 0}, {0x30, 0}, {0x31, 0}, {0x0D, 0}}, "7 Enter", false, 7},  // Ctrl+M, B, N; Alt+=
      {{{0x06, '5'}, {0x1B, 0}}, "Enter", false, 5},                        // 5, Ctrl+]
      {{{0x32, 0}, {0x34, 0}, {0x0D, 0}}, "Enter", true, 0},                // Ctrl+M, Ctrl+.; Alt+=
  };
  for (const Case& c : cases) {
    QuizRun& q = screen(c.keys);
    for (const machine::KeyEntry key : c.pressed) q.machine().machine().keyboard().putInBuffer(key);
    EXPECT_EQ(c.real ? quiz::RealField(141, 19) : quiz::NumberField(141, 19), c.value) << c.keys;
  }
}

TEST_F(Field, NumberFieldDrawsYellowDigitsOnLightBlueCellsAndEscEmptiesIt) {
  QuizRun& q = screen("4 2 Esc");  // the script ends at the read after Esc
  untilTheScriptEnds([] { quiz::NumberField(141, 19); });
  EXPECT_EQ(q.at(141, 19), 9) << "the cursor back in cell 0";
  EXPECT_EQ(q.at(149, 19), 7) << "cell 1 erased";
  EXPECT_EQ(q.at(157, 19), 7);

  QuizRun& typed = screen("4 2");
  untilTheScriptEnds([] { quiz::NumberField(141, 19); });
  EXPECT_TRUE(typed.textAt(141, 19, "42", 14));
  EXPECT_EQ(typed.at(157, 19), 9) << "the cursor in cell 2";
  int blue = 0;
  for (int x = 141; x < 157; ++x) blue += typed.at(x, 19) == 9;
  EXPECT_GT(blue, 0) << "the digits stand on the cursor blocks";
}

TEST_F(Field, AFullNumberFieldShowsNoCursorAndEscErasesAllOfIt) {
  QuizRun& q = screen("1 2 3 4 5 6 7 8 9");
  untilTheScriptEnds([] { quiz::NumberField(141, 19); });
  EXPECT_TRUE(q.textAt(141, 19, "12345678", 14));
  for (int y = 19; y < 35; ++y) EXPECT_EQ(q.at(141 + 64, y), 7) << "no cursor in cell 8";
  QuizRun& erased = screen("1 2 3 4 5 6 7 8 Esc");
  untilTheScriptEnds([] { quiz::NumberField(141, 19); });
  for (int x = 149; x < 141 + 72; ++x) EXPECT_EQ(erased.at(x, 25), 7);
}

TEST_F(Field, RealFieldTakesTheLongestLeadingNumber) {
  struct Case {
    const char* keys;
    double value;
  };
  const Case cases[] = {
      {"- 3 . 2 5 Enter", -3.25},
      {"3 . . 5 Enter", 3.0},
      {"1 - 2 Enter", 1.0},
      {"- Enter", 0.0},
      {"Enter", 0.0},
      {"2 , 5 Enter", 25.0},
      {"9 Esc 2 . 5 0 Enter", 2.5},
      {"x 7 Backspace Enter", 7.0},
      {"1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 Enter", 1234567890123.0},
  };
  for (const Case& c : cases) {
    screen(c.keys);
    EXPECT_EQ(quiz::RealField(141, 19), c.value) << c.keys;
  }
}

TEST_F(Field, YesNoChooserStartsOnTheFirstKeyAndTogglesWithEitherArrow) {
  struct Case {
    const char* keys;
    int choice;
  };
  const Case cases[] = {
      {"Enter Enter", 1},        {"Space Right Enter", 0}, {"Space Left Enter", 0},
      {"x Right Left Enter", 1}, {"Esc Down Up Enter", 1}, {"Right Right Right Enter", 1},
  };
  for (const Case& c : cases) {
    QuizRun& q = screen(c.keys);
    EXPECT_EQ(quiz::YesNoChooser(141, 19), c.choice) << c.keys;
    for (int x = 141; x <= 261; ++x) EXPECT_EQ(q.at(x, 26), 7) << "the chooser erased itself: " << c.keys;
  }
}

TEST_F(Field, YesNoChooserHighlightsTheStarThenTheCurrentChoice) {
  QuizRun& first = screen("");
  untilTheScriptEnds([] { quiz::YesNoChooser(141, 19); });
  EXPECT_EQ(first.at(141 + 60, 20), 7 ^ 14) << "the middle zone highlighted while the first key is awaited";
  EXPECT_EQ(first.at(141 + 20, 20), 7);
  EXPECT_TRUE(first.textAt(141 + 8, 19, text::cp866(u8"Да").view(), 1));

  QuizRun& no = screen("Space Right");
  untilTheScriptEnds([] { quiz::YesNoChooser(141, 19); });
  EXPECT_EQ(no.at(141 + 100, 20), 7 ^ 14) << "Нет highlighted";
  EXPECT_EQ(no.at(141 + 20, 20), 7);
  EXPECT_EQ(no.at(141 + 60, 20), 7);
}

}  // namespace
