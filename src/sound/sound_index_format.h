#pragma once
// The sound index (".snd") as it lies on disk: no header, 16-byte little-endian entries to
// the end of the file (a shorter tail is not an entry): the record at which a clip starts,
// the clip's file name, zero-terminated when shorter than its 12 bytes, and the clip's
// unsigned rate word. A clip file is raw unsigned 8-bit samples.

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace sound::sound_index_format {

inline constexpr std::size_t kSoundEntryBytes = 16;
inline constexpr std::size_t kRecordNumberOffset = 0;  // signed word
inline constexpr std::size_t kClipNameOffset = 2;
inline constexpr std::size_t kClipNameBytes = 12;
inline constexpr std::size_t kClipRateOffset = 14;  // unsigned word

// What the replay program holds: an entry for each of an incident's 1000 records (entries
// beyond are not read), and a clip plays its first 64000 bytes.
inline constexpr int kSoundEntryCapacity = 1000;
inline constexpr std::size_t kClipBufferBytes = 64000;

// The rate word W gives the driver's rate byte: the low 8 bits of W * 100 / 6000 (20000
// gives 77), the sample rate being 1 193 182 / (byte + 100) Hz. 9359 gives 155, the slowest
// rate; a byte above it is taken as 155, as the driver takes it.
inline constexpr std::uint16_t kSlowestRateWord = 9359;
inline constexpr std::uint8_t kSlowestRateByte = 155;
inline constexpr std::uint8_t rateByte(std::uint16_t rateWord) {
  return std::min(static_cast<std::uint8_t>(std::uint32_t{rateWord} * 100 / 6000), kSlowestRateByte);
}

}  // namespace sound::sound_index_format
