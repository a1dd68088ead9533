/*
 * Puts the platform, sound, interface, replay and shell state back to its starting values in one
 * call, so that nothing carries over from an earlier run.
 */
#include "shell/program_reset.h"

#include "platform/glyphs/glyph_vectors.h"
#include "platform/graphics/graphics.h"
#include "platform/pcx/toolkit.h"
#include "replay/replay_state.h"
#include "shell/command_loop.h"
#include "shell/instrument_image.h"
#include "shell/main_screen.h"
#include "shell/run_state.h"
#include "sound/sound_state.h"
#include "ui/notices.h"

namespace shell {

void resetReplayProgram(machine::Machine& machine) {
  glyphs::resetState(machine);
  graphics::resetState(machine);
  pcx::resetState(machine);
  sound::resetState(machine);
  ui::resetState();
  replay::resetState();
  run = RunState{};
  commands = CommandState{};
  // Empty until allocateInstrumentImage runs again; nothing may borrow it before then.
  instrumentImage = {};
  resetMainScreen();
}

}  // namespace shell
