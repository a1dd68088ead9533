/*
 * Finds the clip that belongs to a record and starts it through the sound driver's interrupt.
 * Buffers are allocated once; each incident then loads its index, which playRecordClip searches
 * for every record shown. The driver plays on after the request returns, reading from the one clip
 * buffer, so a new clip must wait until the driver is idle. If a buffer, index or clip file is
 * missing, playing ends quietly and the replay goes on without sound.
 */
#include "sound/clip_playback.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/machine/dos.h"
#include "platform/machine/machine.h"
#include "sound/hot_key_poll.h"
#include "sound/sound_driver.h"
#include "sound/sound_state.h"

namespace sound {

std::uint8_t soundOn = 1;
std::uint8_t outputDevice = kSpeaker;

namespace {

struct ClipState {
  std::uint8_t* clipBuffer = nullptr;
  std::uint8_t* soundEntries = nullptr;  // the index file's entries as they are stored
  bool soundBufferReady = false;
  bool soundIndexLoaded = false;
  int soundEntryCount = 0;
  std::string clipDirectory;
};

ClipState clips;

// Low byte first: the bytes 0x34, 0x12 give 0x1234.
std::uint16_t wordAt(const std::uint8_t* bytes) { return static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8); }

const std::uint8_t* entry(int index) { return clips.soundEntries + static_cast<std::size_t>(index) * kSoundEntryBytes; }

// The clip name field: zero-terminated when shorter, else all 12 characters.
std::string_view clipName(const std::uint8_t* entry) {
  const char* name = reinterpret_cast<const char*>(entry + kClipNameOffset);
  return {name, static_cast<std::size_t>(std::find(name, name + kClipNameBytes, '\0') - name)};
}

// A clip stays inside its directory.
bool isPlainName(std::string_view name) {
  return !name.empty() && name.find_first_of("\\/:") == std::string_view::npos &&
         name.find("..") == std::string_view::npos;
}

// The name part of a path: no drive, directory or extension, at most 8 characters.
std::string_view baseName(std::string_view path) {
  const std::size_t slash = path.find_last_of("\\/:");
  if (slash != std::string_view::npos) path.remove_prefix(slash + 1);
  // Without a dot, find returns npos and the limit of 8 decides; C:\DATA\a12_03.df gives a12_03.
  return path.substr(0, std::min(path.find('.'), std::size_t{8}));
}

std::uint8_t driverStatus(machine::Machine& machine) {
  machine::Registers registers;
  registers.ax = request::Status << 8 | kIdle;  // no driver answers as idle
  machine.interrupt(machine::vector::SoundDriver, registers);
  return registers.al();
}

// Halts between polls; the hot keys keep working while a clip plays on.
void waitForIdleDriver(machine::Machine& machine) {
  std::uint8_t status;
  // The body runs at least once, so even with an idle driver a clip start takes two interrupts and
  // one hot key poll.
  do {
    machine.waitForInterrupt();
    status = driverStatus(machine);
    machine.waitForInterrupt();
    pollHotKeys();
  } while (status != kIdle);
}

}  // namespace

void resetClipPlayback() {
  soundOn = 1;
  outputDevice = kSpeaker;
  clips = {};
}

void allocSoundBuffers() {
  clips = {};
  clips.clipBuffer = static_cast<std::uint8_t*>(dos::allocate(kClipBufferBytes));
  if (!clips.clipBuffer) return;
  clips.soundBufferReady = true;
  clips.soundEntries = static_cast<std::uint8_t*>(dos::allocate(kSoundEntryCapacity * kSoundEntryBytes));
  // The flag stands for both buffers, so playRecordClip need test only this one.
  if (!clips.soundEntries) clips.soundBufferReady = false;
}

void resetSoundIndex() {
  clips.soundEntryCount = 0;
  clips.soundIndexLoaded = false;
}

void loadSoundIndex(std::string_view incidentPath) {
  if (!clips.soundEntries) return;
  const std::string name(baseName(incidentPath));
  const std::string indexName = name + ".snd";
  // Cutting to 7 leaves room for the "s" within an 8-character name: a12_03 gives a12_03s,
  // abcdefgh gives abcdefgs.
  clips.clipDirectory = name.substr(0, 7) + "s";
  clips.soundIndexLoaded = false;
  if (!dos::resolve(clips.clipDirectory) || !dos::resolve(indexName)) return;
  const dos::Handle file = dos::open(indexName);
  if (file < 0) return;
  // The division drops an incomplete entry at the end of the file, and the clamp ignores entries
  // beyond the table's capacity.
  const std::int64_t entries = dos::length(file) / static_cast<std::int64_t>(kSoundEntryBytes);
  clips.soundEntryCount = static_cast<int>(std::clamp<std::int64_t>(entries, 0, kSoundEntryCapacity));
  const std::size_t bytes = static_cast<std::size_t>(clips.soundEntryCount) * kSoundEntryBytes;
  // After a short read the rest is zero instead of the previous incident's entries. A zeroed entry
  // matches record 0, but its empty name is then refused by isPlainName.
  std::memset(clips.soundEntries, 0, bytes);
  dos::read(file, clips.soundEntries, bytes);
  dos::close(file);
  clips.soundIndexLoaded = true;
}

void playRecordClip(int recordIndex) {
  if (!soundOn || !clips.soundBufferReady || !clips.soundIndexLoaded) return;
  const std::uint8_t* found = nullptr;
  for (int i = 0; i < clips.soundEntryCount && !found; ++i)
    if (wordAt(entry(i) + kRecordNumberOffset) == recordIndex) found = entry(i);
  if (!found || !isPlainName(clipName(found))) return;
  const dos::Handle file = dos::open(clips.clipDirectory + "\\" + std::string(clipName(found)));
  if (file < 0) return;
  // The length travels in the 16-bit BX, so kClipBufferBytes must not exceed 65535; a longer file
  // is cut to the buffer.
  const auto length = static_cast<std::uint16_t>(std::clamp<std::int64_t>(dos::length(file), 0, kClipBufferBytes));
  machine::Machine& machine = soundMachine();
  // Must come before the read: the previous clip is still being played out of the same buffer and
  // would be overwritten.
  waitForIdleDriver(machine);
  dos::read(file, clips.clipBuffer, length);
  const machine::FarPointer clip = machine.memory().farPointerOf(clips.clipBuffer);
  machine::Registers registers;
  // AH is the request code, which is the device itself, and AL the rate: kConverter gives 0x05 in
  // the high byte.
  registers.ax = static_cast<std::uint16_t>(outputDevice << 8 | rateByte(wordAt(found + kClipRateOffset)));
  registers.bx = length;
  registers.cx = 1;
  registers.ds = clip.segment;
  registers.dx = clip.offset;
  machine.interrupt(machine::vector::SoundDriver, registers);
  dos::close(file);
}

// Needs the driver installed, since the driver does the timing; 120 units are 12000 timer clocks,
// about 10 ms.
void soundDelay(std::uint16_t units) {
  machine::Registers registers;
  registers.ax = request::Delay << 8;
  registers.cx = units;
  soundMachine().interrupt(machine::vector::SoundDriver, registers);
}

}  // namespace sound
