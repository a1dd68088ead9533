// The replay program.
#include "command_line.h"
#include "platform/host/session.h"
#include "shell/start_up.h"

namespace {

// Help prints "usage: tev [DIR]" and a blank line before this text, which carries its own final
// newline because the format adds none.
constexpr launch::ProgramInfo kTev = {
    "tev", "[DIR]",
    "Replays recorded flight incidents for flight-safety training and starts the knowledge\n"
    "test on them. DIR is the data directory; without it the current directory is used when\n"
    "it holds a data set (tev.pdf or incident files), else the installed demo set.\n\n"
    "  --help     this text\n"
    "  --version  the version\n\n"
    "TEV_HOST=headless runs without a window (see the manual page tev(1)).\n"};

}  // namespace

int main(int argc, char** argv) {
  launch::answerInformationRequests(kTev, argc, argv);
  host::anchorRelativePaths();
  launch::enterDataDirectory(kTev, argc, argv);
  // Constructed only once a data directory has been entered, so a refused command line ends before
  // any session exists.
  host::Session session("tev - flight incident replay trainer");
  shell::runReplayProgram();
}
