#pragma once
// What DOS keeps for one program: its open file handles and streams, and the files it
// created and has not deleted yet (its temporary snapshots).

#include <cstdio>
#include <filesystem>
#include <set>
#include <vector>

namespace machine {

struct DosState {
  std::vector<int> handles;  // handle - kFirstHandle -> host descriptor, -1 when free
  std::vector<std::FILE*> streams;
  std::set<std::filesystem::path> createdFiles;
};

}  // namespace machine
