/*
 * Runs the drop-down settings box and the output device dialog that opens from it. The box saves
 * the screen beneath it to a file, then repeats draw, menu choice and change until the menu
 * returns 0. Changes to direction, step mode, tempo and sound go straight into the shared replay
 * and sound state, while the device dialog works on a copy until Enter. Direction and step mode
 * are also repeated on the status line.
 */
#include "shell/settings.h"

#include "platform/graphics/graphics.h"
#include "platform/machine/bios.h"
#include "platform/machine/dos.h"
#include "platform/machine/keys.h"
#include "platform/pcx/toolkit.h"
#include "platform/text/cp866.h"
#include "replay/replay_state.h"
#include "shell/instrument_image.h"
#include "shell/main_screen.h"
#include "sound/clip_playback.h"
#include "ui/status_line.h"
#include "ui/value_toggles.h"

namespace shell {
namespace {

constexpr const char* kBoxSnapshot = "t1mp121.t21";
constexpr auto kSpeaker = text::cp866(u8"Динамик");
constexpr auto kConverter = text::cp866(u8"Колонка");
constexpr auto kSpeakerLetter = text::cp866(u8"Д");
constexpr auto kConverterLetter = text::cp866(u8"К");

constexpr int kBlack = 0, kDarkGrey = 8, kLightRed = 12, kWhite = 15;
constexpr int kValueX = 343;
// The keys that carry the Latin letters P and C.
constexpr std::uint8_t kPScanCode = 0x19, kCScanCode = 0x2E;

namespace item {
constexpr std::int16_t Backwards = 1, StepMode = 2, Tempo = 3, Sound = 4, Device = 5;
}

const char* yesNo(int value) { return value != 0 ? "Y" : "N"; }

// Each value sits 4 pixels below the top of its menu row: sound is item 4, its row starts at 22 +
// 14 * 3 = 64, so its text is at 68.
void drawValues() {
  const replay::ReplayState& state = replay::run.state;
  graphics::setcolor(kDarkGrey);
  graphics::outtextxy(kValueX, 68, yesNo(sound::soundOn));
  graphics::outtextxy(kValueX, 54, ui::tempoText(state.tempo));
  graphics::outtextxy(kValueX, 40, yesNo(state.stepMode));
  graphics::outtextxy(kValueX, 26, yesNo(state.backwards));
}

// One device row: white on black when chosen, else black on white with its first letter
// in light red.
void drawDeviceRow(int top, int bottom, int textY, const char* text, const char* letter, bool chosen) {
  graphics::setfillstyle(graphics::SOLID_FILL, chosen ? kBlack : kWhite);
  graphics::bar(210, top, 335, bottom);
  graphics::setcolor(chosen ? kWhite : kBlack);
  graphics::outtextxy(216, textY, text);
  // The chosen row stays entirely white; only the other row gets its first letter overprinted in
  // red.
  if (chosen) return;
  graphics::setcolor(kLightRed);
  graphics::outtextxy(216, textY, letter);
}

}  // namespace

void settingsDialog() {
  replay::ReplayState& state = replay::run.state;
  ui::Menu& menu = mainScreen().settingsMenu;
  const ui::Window& box = mainScreen().settingsBox;
  // A hot key sets this flag to stop the replay and get here; left set, it would also end the next
  // replay.
  state.leaveReplay = 0;
  // The area holds the whole settings box, which starts at 192, 14 and is 178 x 84, so its bottom
  // edge falls at 98.
  pcx::saveScreenImage(kBoxSnapshot, 192, 14, 392, 98, 0);
  std::int16_t s = item::Backwards;
  do {
    menu.draw(true, s);
    // Redrawn on every pass with the last chosen item current; the values come after the menu,
    // which would otherwise paint over them.
    drawValues();
    s = menu.run();
    if (s == item::Device) sound::outputDevice = outputDeviceDialog();
    if (s == item::Sound) ui::toggleYesNo(box, 152, 50, 0, 15, 1, &sound::soundOn);
    if (s == item::Tempo) ui::cycleTempo(box, 152, 36, 0, 15, 1, &state.tempo);
    if (s == item::StepMode) {
      // The toggle changes a byte through a pointer, so step mode passes through a local one,
      // brought to 0 or 1 first.
      std::uint8_t stepMode = state.stepMode != 0 ? 1 : 0;
      ui::toggleYesNo(box, 152, 22, 0, 15, 1, &stepMode);
      state.stepMode = stepMode == 1 ? 1 : 0;
      ui::drawStatusCell(ui::StatusCell::Step, state.stepMode != 0);
    }
    if (s == item::Backwards) {
      ui::toggleYesNo(box, 152, 8, 0, 15, 1, &state.backwards);
      ui::drawStatusCell(ui::StatusCell::Backwards, state.backwards != 0);
    }
  } while (s != 0);
  pcx::showImageFile(kBoxSnapshot, 192, 14, 0);
  dos::remove(kBoxSnapshot);
}

std::uint8_t outputDeviceDialog() {
  // The choice under way. Only Enter copies it to sound::outputDevice, so Esc returns the device
  // that was in force before.
  std::uint8_t d = sound::outputDevice;
  // The dial buffer holds the covered area until the putimage at the end, so no dial may be drawn
  // while the dialog is open.
  graphics::getimage(208, 52, 352, 94, instrumentImage);
  graphics::setfillstyle(graphics::EMPTY_FILL, kBlack);
  graphics::bar(208, 52, 352, 94);
  graphics::setfillstyle(graphics::SOLID_FILL, kWhite);
  graphics::bar(209, 53, 351, 93);
  graphics::setcolor(kBlack);
  graphics::outtextxy(216, 63, kSpeaker);
  graphics::outtextxy(216, 78, kConverter);
  graphics::setcolor(kLightRed);
  graphics::outtextxy(216, 63, kSpeakerLetter);
  graphics::outtextxy(216, 78, kConverterLetter);
  for (bool done = false; !done;) {
    drawDeviceRow(60, 74, 63, kSpeaker, kSpeakerLetter, d == sound::kSpeaker);
    drawDeviceRow(75, 90, 78, kConverter, kConverterLetter, d == sound::kConverter);
    // Keys are told apart by scan code, so P and C work whatever the keyboard layout or Shift
    // state.
    switch (bios::readSingleKey().scanCode) {
      case machine::scan::Esc:
        done = true;
        break;
      case machine::scan::Enter:
        sound::outputDevice = d;
        done = true;
        break;
      case kPScanCode:
        d = sound::kSpeaker;
        break;
      case kCScanCode:
        d = sound::kConverter;
        break;
      case machine::scan::Up:
      case machine::scan::Left:
      case machine::scan::Right:
      case machine::scan::Down:
        // With two devices, an arrow in either direction means the other one.
        d = d == sound::kSpeaker ? sound::kConverter : sound::kSpeaker;
        break;
      default:
        break;
    }
  }
  graphics::putimage(208, 52, instrumentImage, graphics::COPY_PUT);
  return sound::outputDevice;
}

}  // namespace shell
