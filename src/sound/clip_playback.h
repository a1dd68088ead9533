#pragma once
// Recorded sound of an incident. Its sound index ("NAME.snd") names, for some records, a
// clip file of raw unsigned 8-bit samples in the incident's clip directory ("NAMEs", the
// first 7 characters of the name and "s"). Each record shown starts its clip through the
// sound driver on the chosen device, once the previous clip has played to its end; the
// replay's hot keys are polled while it waits.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "sound/sound_index_format.h"

namespace sound {

using namespace sound_index_format;

// `outputDevice` values: the request code of the play request.
inline constexpr std::uint8_t kSpeaker = 0, kConverter = 5;

// The sound settings, for the whole run.
extern std::uint8_t soundOn;       // not 0: clips play; initially 1
extern std::uint8_t outputDevice;  // kSpeaker ("Динамик") or kConverter ("Колонка"); initially kSpeaker

// The settings at their first values, no buffers and no index: as the program starts.
void resetClipPlayback();
// Start-up, once: the clip buffer and the index table. Without them no index is loaded.
void allocSoundBuffers();
// Each time an incident is opened: forget the old index, then read the new one. The path
// may carry a drive, directories and an extension; the index and clip directory are
// looked for in the current directory.
void resetSoundIndex();
void loadSoundIndex(std::string_view incidentPath);
// For each record the replay shows (0 for the first record): starts its clip, the first
// index entry for it, after the previous clip has ended. Every failure is silent.
void playRecordClip(int recordIndex);
// A pause of `units` times 100 timer clocks, measured by the driver.
void soundDelay(std::uint16_t units);

}  // namespace sound
