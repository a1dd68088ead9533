#include "platform/pcx/toolkit_state.h"

#include <cctype>
#include <cstdio>
#include <map>
#include <string>

#include "platform/machine/machine.h"
#include "platform/pcx/toolkit.h"

namespace pcx {

namespace {

machine::Machine* drawingMachine = nullptr;  // the one the program's reset gave
int displayType = -1;
std::uint8_t ownWorkBuffer[kOwnWorkBufferSize];
std::span<std::uint8_t> givenWorkBuffer;
// Eight bits a pixel in four planes, the converted pixels and a word of slack.
std::uint8_t rowWorkMemory[machine::kScreenWidth * 5 + 16];
// By the name in capitals. The programs save under a few names of their own, so this holds
// a few pictures of at most a page each.
std::map<std::string, SavedSnapshot> snapshots;
bool snapshotsInMemoryTold = false;

std::string inCapitals(std::string_view name) {
  std::string key(name);
  for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return key;
}

}  // namespace

const SavedSnapshot* savedSnapshot(std::string_view name) {
  const auto it = snapshots.find(inCapitals(name));
  return it == snapshots.end() ? nullptr : &it->second;
}

void rememberSnapshot(std::string_view name, SavedSnapshot snapshot) {
  snapshots[inCapitals(name)] = std::move(snapshot);
}

void tellSnapshotsInMemory(const char* why) {
  if (snapshotsInMemoryTold) return;
  snapshotsInMemoryTold = true;
  std::fprintf(stderr, "the scratch folder cannot hold the screen's snapshots (%s); they are kept in memory\n", why);
}

bool validDisplayType(int type) { return type >= 0 && type <= kMaxDisplayType; }
bool displayTypeSelected() { return validDisplayType(displayType); }

int pageStatus(int page) {
  if (!displayTypeSelected()) return result::NoDisplayType;
  return page == 0 || page == 1 ? result::Ok : result::BadPage;
}

std::span<std::uint8_t> workBuffer() {
  return givenWorkBuffer.empty() ? std::span<std::uint8_t>(ownWorkBuffer) : givenWorkBuffer;
}

std::span<std::uint8_t> rowWork() { return rowWorkMemory; }

machine::Machine& toolkitMachine() { return *drawingMachine; }
machine::Video& video() { return drawingMachine->video(); }

int selectDisplayType(int type) {
  // After a type that is not one, no display type is selected. Every valid type draws into
  // the EGA pages: the only adapter this machine has.
  displayType = type;
  return validDisplayType(type) ? result::Ok : result::NoDisplayType;
}

void resetState(machine::Machine& machine) {
  drawingMachine = &machine;
  displayType = -1;
  givenWorkBuffer = {};
  forgetImageBuffers();
  snapshots.clear();
  snapshotsInMemoryTold = false;
}

int setImageWorkBuffer(void* buffer, unsigned size) {
  if (size == 0) {
    givenWorkBuffer = {};
    return result::Ok;
  }
  if (buffer == nullptr || size < kMinWorkBufferSize) return result::BadBufferSize;
  givenWorkBuffer = std::span<std::uint8_t>(static_cast<std::uint8_t*>(buffer), size - kWorkBufferHeldBack);
  return result::Ok;
}

}  // namespace pcx
