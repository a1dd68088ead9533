#pragma once
// Sound indexes (".snd"): 16-byte entries, the record at which a clip starts, the clip's
// file name (12 bytes, zero-terminated when shorter) and its rate word. The readable source:
//
//   sounds
//   # record  clip          rate
//   0         engine.raw    1200

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/problems.h"
#include "sound/sound_index_format.h"

namespace tevkit::sounds {

using namespace sound::sound_index_format;

struct Entry {
  std::int16_t recordNumber = 0;
  std::string clipName;  // at most 12 bytes
  std::uint16_t clipRate = 0;
  std::size_t offset = 0;       // in the file it was read from
  int line = 0;                 // in the source it was parsed from
  bool bytesAfterName = false;  // non-zero bytes after the name's terminator
};

// Every whole entry; a shorter tail is noted.
std::vector<Entry> readSoundIndex(const std::string& file, std::span<const std::uint8_t> bytes, Problems& problems);
std::vector<std::uint8_t> writeSoundIndex(const std::vector<Entry>& entries);

std::string soundIndexSource(const std::vector<Entry>& entries);
bool parseSoundIndexSource(const std::string& file, std::string_view text, std::vector<Entry>& entries,
                           Problems& problems);

}  // namespace tevkit::sounds
