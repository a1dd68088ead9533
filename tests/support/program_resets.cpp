#include "support/program_resets.h"

#include <vector>

namespace support {
namespace {

// Made at its first use, so that registrations at start-up find it whatever their order.
std::vector<void (*)(machine::Machine&)>& registered() {
  static std::vector<void (*)(machine::Machine&)> resets;
  return resets;
}

}  // namespace

ProgramReset::ProgramReset(void (*reset)(machine::Machine&)) { registered().push_back(reset); }

bool resetPrograms(machine::Machine& machine) {
  for (auto* reset : registered()) reset(machine);
  return !registered().empty();
}

}  // namespace support
