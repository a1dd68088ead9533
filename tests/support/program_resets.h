#pragma once
// The programs whose state a HeadlessMachine starts afresh. Each program's testing library
// registers its program's reset (tev_program.cpp, tevquiz_program.cpp), and a test links
// the libraries of the programs it runs parts of, so that a test of the platform links
// neither program.

namespace machine {
class Machine;
}

namespace support {

// A registration, made while the test program starts: a namespace-scope object of the
// program's testing library.
class ProgramReset {
 public:
  explicit ProgramReset(void (*reset)(machine::Machine&));
};

// Every registered program's reset, onto the machine given; false when none is registered.
bool resetPrograms(machine::Machine& machine);

}  // namespace support
