// The knowledge test program.
#include "platform/host/session.h"
#include "quiz/test_program.h"

int main(int argc, char* argv[]) {
  host::Session session("tevquiz - knowledge test of the flight incident trainer");
  quiz::runTestProgram(argc, argv);
}
