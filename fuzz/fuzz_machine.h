#pragma once
// The machine the fuzz targets that keep no state draw on, and the data directory their input
// is written into: a fresh folder of the process's own, entered on first use and removed
// when the fuzzer ends.

#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "platform/machine/dos.h"
#include "platform/machine/machine.h"
#include "platform/pcx/toolkit.h"

namespace fuzzing {

// One machine for the whole run, with the toolkit set up as the programs do: for readers
// that keep no state between inputs. It goes when the process ends, and with it the scratch
// folder of the files created (the inputs written by writeDataFile).
inline machine::Machine& fuzzMachine() {
  static machine::Machine made;
  static const bool ready = [] {
    machine::setActive(&made);
    pcx::resetState(made);
    pcx::selectDisplayType(pcx::kEga640x350);
    return true;
  }();
  (void)ready;
  return made;
}

inline const char* dataDirectory() {
  static char directory[] = "/tmp/tev-fuzz-XXXXXX";
  static const bool entered = [] {
    if (mkdtemp(directory) == nullptr || chdir(directory) != 0) abort();
    std::atexit([] {
      std::error_code error;
      std::filesystem::remove_all(directory, error);
    });
    return true;
  }();
  (void)entered;
  return directory;
}

// The input as the file `name` (which may lie in a directory of the data directory), created
// as the programs create theirs: in the run's scratch folder, where opens of the name find it.
inline void writeDataFile(const char* name, const std::uint8_t* data, std::size_t size) {
  dataDirectory();
  const dos::Handle file = dos::create(name);
  if (file < 0) abort();
  dos::write(file, data, size);
  dos::close(file);
}

}  // namespace fuzzing
