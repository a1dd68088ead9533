// The settings box and the output device dialog, driven by keys.
#include "shell/settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/machine/dos.h"
#include "platform/text/cp866.h"
#include "replay/replay_state.h"
#include "sound/clip_playback.h"
#include "support/temp_directory.h"
#include "toolkit_screen.h"

namespace {

using uitest::expectText;
using uitest::readShot;
using uitest::ToolkitScreen;

// Each test builds its own ToolkitScreen, because the key script is given at construction;
// paintPattern therefore takes the screen as an argument. The screen is created after dir and
// destroyed before it.
class Settings : public ::testing::Test {
 protected:
  static void paintPattern(ToolkitScreen& m) {
    auto& page = m.machine().video().page(0);
    // Neighbouring pixels differ, so a background put back even one pixel off is noticed: (0, 1)
    // is 3 and (1, 1) is 4.
    for (int y = 0; y < 350; ++y)
      for (int x = 0; x < 640; ++x) page[y][x] = static_cast<std::uint8_t>((x + 3 * y) % 16);
  }
  bool snapshotLeft() const { return dos::resolve("t1mp121.t21").has_value(); }
  support::TempDirectory dir;
};

TEST_F(Settings, EscClosesTheBoxAtOnceAndPutsBackWhatItCovered) {
  // The shot comes before Esc, so it shows the open box, while the comparison with before looks at
  // the page after closing.
  ToolkitScreen m("shot:box.png Esc");
  paintPattern(m);
  const auto before = m.page0();
  shell::settingsDialog();
  EXPECT_EQ(m.differenceFrom(before), "");
  EXPECT_FALSE(snapshotLeft());
  // The four values in dark grey: sound on, tempo 100, step mode and backwards off.
  const auto shot = readShot("box.png");
  // The values stand 14 rows apart, from backwards at 26 down to sound at 68.
  expectText(shot, 343, 68, "Y", 8, -1);
  expectText(shot, 343, 54, text::cp866(u8"■■"), 8, -1);
  expectText(shot, 343, 40, "N", 8, -1);
  expectText(shot, 343, 26, "N", 8, -1);
  EXPECT_EQ(replay::run.state.tempo, 100);
}

TEST_F(Settings, StepModeAndBackwardsLightTheirStatusCellsAtOnce) {
  // Item 2 switched on, then item 1; the shot is taken back in the menu.
  ToolkitScreen m("Down Enter Space Enter shot:step.png Up Enter Space Enter shot:both.png Esc");
  // Gives the status line, rows 336 to 349, the colour 3 that the cell texts are expected to stand
  // on.
  m.paint(0, 336, 639, 349, 3);
  shell::settingsDialog();
  EXPECT_EQ(replay::run.state.stepMode, 1);
  EXPECT_EQ(replay::run.state.backwards, 1);
  const auto step = readShot("step.png");
  expectText(step, 384, 340, text::cp866(u8"Шаг"), 15, 3);
  expectText(step, 343, 40, "Y", 8, -1);
  const auto both = readShot("both.png");
  expectText(both, 304, 340, text::cp866(u8"Назад"), 15, 3);
  expectText(both, 384, 340, text::cp866(u8"Шаг"), 15, 3);
  // Closing the box puts back what lay under it, the status line stays as the cells left it.
  expectText(m, 384, 340, text::cp866(u8"Шаг"), 15, 3);
}

TEST_F(Settings, TempoAndSoundAreEditedInPlace) {
  // From item 1, two Downs reach the tempo, where Enter opens the value, Space turns 100 into 200
  // and Enter keeps it. One more Down reaches the sound, which the same three keys switch off.
  ToolkitScreen m("Down Down Enter Space Enter Down Enter Space Enter Esc");
  shell::settingsDialog();
  EXPECT_EQ(replay::run.state.tempo, 200);
  EXPECT_EQ(sound::soundOn, 0);
}

// start is the device set before the dialog opens; expected is both the dialog's result and the
// device left set afterwards.
struct DeviceCase {
  const char* keys;
  std::uint8_t start;
  std::uint8_t expected;
};

// The device is printed through int because a std::uint8_t would come out as a character.
void PrintTo(const DeviceCase& c, std::ostream* out) { *out << c.keys << " from " << int{c.start}; }

class DeviceDialog : public Settings, public ::testing::WithParamInterface<DeviceCase> {};

TEST_P(DeviceDialog, KeysChooseAndEnterKeeps) {
  const DeviceCase& c = GetParam();
  ToolkitScreen m(c.keys);
  paintPattern(m);
  const auto before = m.page0();
  sound::outputDevice = c.start;
  EXPECT_EQ(shell::outputDeviceDialog(), c.expected);
  EXPECT_EQ(sound::outputDevice, c.expected);
  EXPECT_EQ(m.differenceFrom(before), "");
}

// The choice wraps round: Up from 0 gives 5 and Down from 5 gives 0. P picks 0 and C picks 5
// whatever was chosen, so a second P changes nothing. Esc drops the choice and returns the
// starting device, and X is ignored.
INSTANTIATE_TEST_SUITE_P(Keys, DeviceDialog,
                         ::testing::Values(DeviceCase{"Up Esc", 0, 0}, DeviceCase{"Up Enter", 0, 5},
                                           DeviceCase{"Left Right Down Enter", 5, 0}, DeviceCase{"P Enter", 5, 0},
                                           DeviceCase{"P P Enter", 0, 0}, DeviceCase{"C Enter", 0, 5},
                                           DeviceCase{"C Esc", 0, 0}, DeviceCase{"X Enter", 5, 5}));

// No device is set here, so the test relies on the speaker being chosen when the dialog opens.
TEST_F(Settings, TheChosenDeviceStandsWhiteOnBlack) {
  ToolkitScreen m("shot:speaker.png Down shot:converter.png Esc");
  shell::outputDeviceDialog();
  const auto speaker = readShot("speaker.png");
  expectText(speaker, 216, 63, text::cp866(u8"Динамик"), 15, 0);
  // The item not chosen is checked in two parts, since its first letter has a colour of its own:
  // the letter at 216 is 12, and the rest, one 8-pixel glyph further on, is 0.
  expectText(speaker, 224, 78, text::cp866(u8"олонка"), 0, 15);
  expectText(speaker, 216, 78, text::cp866(u8"К"), 12, 15);
  EXPECT_EQ(speaker.at(208, 52), 0);  // the black edge
  const auto converter = readShot("converter.png");
  expectText(converter, 216, 78, text::cp866(u8"Колонка"), 15, 0);
  expectText(converter, 216, 63, text::cp866(u8"Д"), 12, 15);
}

}  // namespace
