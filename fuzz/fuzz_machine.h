#pragma once
// The machine the fuzz targets draw on, made once, with the toolkit set up as the programs do.

#include "platform/machine/machine.h"
#include "platform/pcx/toolkit.h"

namespace fuzzing {

inline machine::Machine& fuzzMachine() {
  static machine::Machine* made = [] {
    auto* m = new machine::Machine();
    machine::setActive(m);
    pcx::selectDisplayType(pcx::kEga640x350);
    return m;
  }();
  return *made;
}

}  // namespace fuzzing
