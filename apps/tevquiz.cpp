// The knowledge test program.
#include "command_line.h"
#include "platform/host/session.h"
#include "quiz/test_program.h"

namespace {

// BASE and LIST are only described here; the shared argument code doesn't check them, so their
// number and content are left to runTestProgram.
constexpr launch::ProgramInfo kTevquiz = {
    "tevquiz", "BASE LIST",
    "Asks the knowledge test on a flight incident: the questions of the question list LIST\n"
    "(an incident's .cdf file) from the question base BASE (normally tevquiz.dat), in the\n"
    "data directory. tev starts it on the incident it replays.\n\n"
    "  --help     this text\n"
    "  --version  the version\n\n"
    "TEV_HOST=headless runs without a window (see the manual page tev(1)).\n"};

}  // namespace

int main(int argc, char* argv[]) {
  launch::answerInformationRequests(kTevquiz, argc, argv);
  host::anchorRelativePaths();
  // No data directory is chosen here: the program stays where it was started, unlike tev.
  host::Session session("tevquiz - knowledge test of the flight incident trainer");
  quiz::runTestProgram(argc, argv);
}
