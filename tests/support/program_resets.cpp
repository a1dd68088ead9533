#include "support/program_resets.h"

#include <vector>

namespace support {
namespace {

// Made at its first use, so that registrations at start-up find it whatever their order.
std::vector<void (*)()>& registered() {
  static std::vector<void (*)()> resets;
  return resets;
}

}  // namespace

ProgramReset::ProgramReset(void (*reset)()) { registered().push_back(reset); }

void resetPrograms() {
  for (void (*reset)() : registered()) reset();
}

}  // namespace support
