#pragma once
// What DOS keeps for one program: its open file handles and streams, the scratch folder
// holding the files it created (its snapshots), and where the programs it starts live.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "platform/machine/scratch_folder.h"

namespace machine {

// An open file handle. Reads go through the buffer, which holds the file's bytes from
// `bufferStart` on: the program's position is bufferStart + bufferAt, the descriptor's
// bufferStart + bufferFill.
struct OpenFile {
  int descriptor = -1;               // -1 when the handle is free
  std::vector<std::uint8_t> buffer;  // kept when the handle is closed, for the next file
  std::int64_t bufferStart = 0;
  std::size_t bufferFill = 0, bufferAt = 0;
};

struct DosState {
  std::vector<OpenFile> handles;  // handle - kFirstHandle -> its file
  std::vector<std::FILE*> streams;
  ScratchFolder scratch;
  // Where the programs it starts are: empty for the running program's own folder.
  std::filesystem::path programFolder;
};

}  // namespace machine
