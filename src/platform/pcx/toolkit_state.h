#pragma once
// What the toolkit keeps between operations: the display type, the buffer files are read
// through and the snapshots it saved. The state is the running program's, as the toolkit's
// data was.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/machine/video.h"

namespace machine {
class Machine;
}

namespace pcx {

inline constexpr int kMaxDisplayType = 21;
inline constexpr unsigned kOwnWorkBufferSize = 2048;
inline constexpr unsigned kMinWorkBufferSize = 2048;
inline constexpr unsigned kWorkBufferHeldBack = 10;

bool displayTypeSelected();
bool validDisplayType(int type);
// Whether an operation on that page may go ahead: NoDisplayType, BadPage, or Ok.
int pageStatus(int page);

// The part of the work buffer that files are read through.
std::span<std::uint8_t> workBuffer();

// Every picture buffer handle free again; the buffers' memory went with its machine.
void forgetImageBuffers();

// Memory for decoding the visible part of one scan line (at most a page's width).
std::span<std::uint8_t> rowWork();

// The machine the toolkit draws on and saves from, and its video memory.
machine::Machine& toolkitMachine();
machine::Video& video();

// A snapshot saved under a name: its picture holds only the part of the rectangle on the
// page, which lies (dx, dy) from the rectangle's corner; kept in memory when no file could
// hold it.
struct SavedSnapshot {
  int dx = 0, dy = 0;
  bool offPage = false;               // nothing of the rectangle was on the page
  std::vector<std::uint8_t> picture;  // empty when it is in its file
};
// The snapshot last saved under the name (without regard to case), or nullptr.
const SavedSnapshot* savedSnapshot(std::string_view name);
void rememberSnapshot(std::string_view name, SavedSnapshot snapshot);
// Said once a run: the scratch folder could not hold a snapshot, which memory holds instead.
void tellSnapshotsInMemory(const char* why);

}  // namespace pcx
