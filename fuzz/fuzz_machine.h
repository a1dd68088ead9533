#pragma once
// The machine the fuzz targets draw on, made once, with the toolkit set up as the programs do,
// and the data directory their input is written into.

#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>

#include "platform/machine/dos.h"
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

// The input as the data file `name`, in a fresh data directory of the process's own,
// entered on the first call.
inline void writeDataFile(const char* name, const std::uint8_t* data, std::size_t size) {
  static const bool entered = [] {
    char directory[] = "/tmp/tev-fuzz-XXXXXX";
    return mkdtemp(directory) != nullptr && chdir(directory) == 0;
  }();
  if (!entered) abort();
  const dos::Handle file = dos::create(name);
  if (file < 0) abort();
  dos::write(file, data, size);
  dos::close(file);
}

}  // namespace fuzzing
