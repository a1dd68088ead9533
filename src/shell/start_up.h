#pragma once
// The replay program from its start: the sound driver, the banner, the graphics mode, the
// title, the glyph tables and the buffers of the run, then the main screen and the command
// loop. It never returns; every way it ends is in exits.h.

namespace shell {

[[noreturn]] void runReplayProgram();

}  // namespace shell
