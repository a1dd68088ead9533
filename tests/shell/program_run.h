#pragma once
// Runs the replay program inside the test on a headless machine, to the end of its run.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "support/headless_machine.h"

namespace shelltest {

// The vectors the program holds from its start-up to its end: the timer tick, the two glyph
// tables and the sound driver's requests.
inline constexpr std::array<std::uint8_t, 4> kProgramVectors = {0x08, 0x1F, 0x43, 0xFF};

struct ProgramRun {
  int exitCode = -1;
  std::string standardOutput;
};

// The whole program from its start; the run ends by one of its exits or when the key
// script is used up (exit code 124).
ProgramRun runProgram(support::HeadlessMachine& m);

}  // namespace shelltest
