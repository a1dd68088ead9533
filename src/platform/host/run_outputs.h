#pragma once
// The files a run writes for whoever started it, beside the program's own: the screenshots
// (TEV_SCREENSHOT, the key script's shot:FILE) and the sound (TEV_AUDIO_OUT). One that
// cannot be written is told on standard error with its name and why, and the run then ends
// with kOutputFailedExitCode in place of its own exit code, whichever of the programs on the
// machine it failed in.

#include <string>

#include "platform/machine/machine.h"

namespace host {

inline constexpr int kOutputFailedExitCode = 74;

void tellOutputFailed(machine::Machine& machine, const std::string& what, const std::string& file,
                      const std::string& why);
// Writes page 0 as the screenshot; false, told, when it cannot be written.
bool writeScreenshot(machine::Machine& machine, const std::string& file);
// The exit code the run ends with.
int runExitCode(machine::Machine& machine, int programExitCode);

}  // namespace host
