/*
 * Brings the program up step by step and then hands control to the command loop for good. The
 * order matters: the sound driver times the pauses of the banner and the title, and the graphics
 * mode must be on before images are measured or drawn. After the driver, the graphics mode and the
 * glyph tables are set up, a flag in run records each, so that an exit at any point knows what to
 * undo.
 */
#include "shell/start_up.h"

#include <cstddef>
#include <cstdio>

#include "platform/glyphs/glyph_vectors.h"
#include "platform/graphics/graphics.h"
#include "platform/machine/bios.h"
#include "platform/machine/dos.h"
#include "platform/machine/machine.h"
#include "platform/pcx/toolkit.h"
#include "replay/replay_state.h"
#include "shell/command_loop.h"
#include "shell/exits.h"
#include "shell/hot_keys.h"
#include "shell/instrument_image.h"
#include "shell/main_screen.h"
#include "shell/program_reset.h"
#include "shell/run_state.h"
#include "shell/title.h"
#include "sound/clip_playback.h"
#include "sound/hot_key_poll.h"
#include "sound/sound_driver.h"

namespace shell {
namespace {

namespace incident_format = replay::incident_format;

constexpr std::uint8_t kKeyboardMasked = 0x02;  // IRQ 1 masked, every other line enabled
constexpr std::uint8_t kAllLinesEnabled = 0x00;
constexpr std::uint16_t kBannerPause = 35000;  // units of 100 timer clocks, about 2.9 s

// The expression and line go into the failure message as given; they are fixed by the caller and
// do not follow this file's own lines.
char* allocateText(std::size_t bytes, const char* expression, int line) {
  void* text = dos::allocate(bytes);
  if (!text) failStartUpCheck(expression, line);
  return static_cast<char*>(text);
}

// The hidden page the dials are later put on: light backslashes in dark grey.
void drawPageOneBackground() {
  graphics::setactivepage(1);
  graphics::setfillstyle(graphics::LTBKSLASH_FILL, 8);
  graphics::bar(0, 0, 649, 349);
  graphics::setactivepage(0);
}

}  // namespace

void runReplayProgram() {
  machine::Machine& machine = machine::active();  // the one the program runs on, handed to its areas
  resetReplayProgram(machine);
  replay::IncidentHeader& head = replay::run.head;
  // Comes after the reset, which clears the flags, and before the first step that needs undoing.
  registerOutsideEnd();

  sound::installSoundDriver();
  run.soundDriverInstalled = true;
  head.name = allocateText(incident_format::kNameBytes, "head.name != NULL", 1658);
  head.InfoStr = allocateText(incident_format::kInfoStrBytes, "head.InfoStr != NULL", 1660);

  machine.out(machine::port::PicMask, kKeyboardMasked);
  std::printf("\nTEV, version 2.00 with PC Speaker.\n");
  // Without the flush the banner could stay in the output buffer during the pause meant for
  // reading it.
  std::fflush(stdout);
  sound::soundDelay(kBannerPause);
  machine.out(machine::port::PicMask, kAllLinesEnabled);

  // Registered first, so that initgraph finds the driver in memory and needs no driver file.
  graphics::registerfarbgidriver(graphics::egavgaDriver);
  int driver = graphics::EGA;
  int mode = graphics::EGAHI;
  graphics::initgraph(&driver, &mode, "");
  run.graphicsOn = true;
  pcx::selectDisplayType(pcx::kEga640x350);

  // Has to follow initgraph, since imagesize computes for the current graphics mode.
  if (!allocateInstrumentImage()) failStartUpCheck("bufferok", 1672);
  replay::run.name = allocateText(incident_format::kNameBytes, "name != NULL", 1679);
  replay::run.state.incidentFile = 0;
  bios::discardWaiting();

  machine.out(machine::port::PicMask, kKeyboardMasked);
  showTitle();
  glyphs::installGlyphTables();
  run.glyphTablesInstalled = true;
  machine.out(machine::port::PicMask, kAllLinesEnabled);
  bios::discardWaiting();  // keys pressed during the banner and the title

  drawPageOneBackground();
  for (char*& text : head.Name) text = allocateText(incident_format::kParameterNameBytes, "head.Name[i] != NULL", 1707);
  for (char*& text : replay::run.rec.str)
    text = allocateText(incident_format::kRecordTextBytes, "(*rec).str[i] != NULL", 1711);

  // Lets playRecordClip serve the hot keys while it waits for the previous clip to end.
  sound::setHotKeyPoll(pollHotKeys);
  setUpMainScreen();
  runCommandLoop();
}

}  // namespace shell
