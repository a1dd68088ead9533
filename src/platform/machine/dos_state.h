#pragma once
// What DOS keeps for one program: its open file handles and streams, and the scratch
// folder holding the files it created (its snapshots).

#include <cstdio>
#include <vector>

#include "platform/machine/scratch_folder.h"

namespace machine {

struct DosState {
  std::vector<int> handles;  // handle - kFirstHandle -> host descriptor, -1 when free
  std::vector<std::FILE*> streams;
  ScratchFolder scratch;
};

}  // namespace machine
