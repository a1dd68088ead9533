#pragma once
// What DOS keeps for one program: its open file handles and streams, the scratch folder
// holding the files it created (its snapshots), and where the programs it starts live.

#include <cstdio>
#include <filesystem>
#include <vector>

#include "platform/machine/scratch_folder.h"

namespace machine {

struct DosState {
  std::vector<int> handles;  // handle - kFirstHandle -> host descriptor, -1 when free
  std::vector<std::FILE*> streams;
  ScratchFolder scratch;
  // Where the programs it starts are: empty for the running program's own folder.
  std::filesystem::path programFolder;
};

}  // namespace machine
