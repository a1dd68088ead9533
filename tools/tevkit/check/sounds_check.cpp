#include <set>

#include "check/checks.h"
#include "formats/clip.h"
#include "formats/sound_index.h"
#include "platform/machine/dos.h"

namespace tevkit::check {

void checkSoundIndex(const DataDirectory& directory, const std::string& file, std::span<const std::uint8_t> bytes,
                     const std::string& clipDirectory, int lastRecord, Problems& problems) {
  const auto entries = sounds::readSoundIndex(file, bytes, problems);
  const auto clips = directory.find(clipDirectory);
  if (!clips || !std::filesystem::is_directory(*clips)) {
    problems.atOffset(file, 0, "there is no clip directory " + clipDirectory);
    return;
  }
  const DataDirectory clipFiles(*clips);
  std::set<int> records;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const auto& e = entries[i];
    auto note = [&](std::size_t field, const std::string& what) { problems.atOffset(file, e.offset + field, what); };
    if (i == sounds::kSoundEntryCapacity)
      note(sounds::kRecordNumberOffset, "more than " + std::to_string(sounds::kSoundEntryCapacity) +
                                            " entries: the rest are not read");
    if (e.recordNumber < 0 || e.recordNumber > lastRecord)
      note(sounds::kRecordNumberOffset, "record " + std::to_string(e.recordNumber) + " is not in the incident (0 to " + std::to_string(lastRecord) + ")");
    if (!records.insert(e.recordNumber).second)
      note(sounds::kRecordNumberOffset, "a second clip for record " + std::to_string(e.recordNumber) + " never plays");
    if (e.clipRate > sounds::kSlowestRateWord)
      note(sounds::kClipRateOffset, "rate word " + std::to_string(e.clipRate) + " is above " +
                                        std::to_string(sounds::kSlowestRateWord) + ", the slowest rate");
    if (!dos::isShortName(e.clipName)) {
      note(sounds::kClipNameOffset, "clip name \"" + e.clipName + "\" is not a DOS file name");
      continue;
    }
    const auto path = clipFiles.find(e.clipName);
    std::error_code error;
    if (!path || !std::filesystem::is_regular_file(*path, error)) {
      note(sounds::kClipNameOffset, "there is no clip " + clipDirectory + "\\" + e.clipName);
      continue;
    }
    const auto size = std::filesystem::file_size(*path, error);
    if (size == 0) note(sounds::kClipNameOffset, "clip " + e.clipName + " is empty");
    if (size > sounds::kClipBufferBytes)
      note(sounds::kClipNameOffset, "clip " + e.clipName + " is " + std::to_string(size) + " bytes; only the first " +
                                        std::to_string(sounds::kClipBufferBytes) + " play");
  }
}

}  // namespace tevkit::check
