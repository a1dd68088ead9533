// Any bytes as an incident's sound index and as a clip of its clip directory, played for
// the first records through the sound driver on the device the first byte picks. The
// index is the next (second and third byte, little-endian) bytes, the clip the rest.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "headless_run.h"
#include "shell/program_reset.h"
#include "sound/clip_playback.h"
#include "sound/sound_driver.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  const bool converter = data[0] & 1;
  const std::size_t indexBytes = std::min<std::size_t>(data[1] | data[2] << 8, size - 3);
  const std::uint8_t* index = data + 3;
  const std::uint8_t* clip = index + indexBytes;
  const std::size_t clipBytes = size - 3 - indexBytes;

  // An untimed key that no read takes keeps the script from being used up while clips play.
  fuzzing::HeadlessRun run("Esc");
  std::filesystem::create_directory("fuzzs");
  fuzzing::writeDataFile("fuzz.snd", index, indexBytes);
  fuzzing::writeDataFile("fuzzs\\clip.raw", clip, clipBytes);
  shell::resetReplayProgram(run.machine());
  sound::installSoundDriver();
  sound::allocSoundBuffers();
  sound::outputDevice = converter ? sound::kConverter : sound::kSpeaker;
  sound::resetSoundIndex();
  sound::loadSoundIndex("C:\\TEV\\FUZZ.DF");
  for (int record = 0; record < 3; ++record) sound::playRecordClip(record);
  sound::removeSoundDriver();
  return 0;
}
