/*
 * Checks a sound index entry by entry: record numbers, rate words, clip names and, when a data
 * directory is given, the clip files themselves. Problems are told at lines of the source only
 * when that source, built again, gives the same index; otherwise they are told at offsets in the
 * checked file.
 */
#include <set>

#include "check/checks.h"
#include "common/files.h"
#include "formats/clip.h"
#include "formats/sound_index.h"
#include "platform/machine/dos.h"

namespace tevkit::check {
namespace {

// The lines of the source's entries, when it is the source the index was built from.
std::vector<int> sourceLines(const std::string& sourceFile, const std::vector<sounds::Entry>& entries,
                             Problems& problems) {
  if (sourceFile.empty()) return {};
  const auto text = readTextFile(sourceFile);
  std::vector<sounds::Entry> parsed;
  Problems ignored;
  // Both sides are written out and compared as bytes, so that entry i of the source stands for
  // entry i of the index. The parse problems are dropped, as a failure here only means that
  // offsets are used.
  if (!text || !sounds::parseSoundIndexSource(sourceFile, *text, parsed, ignored) ||
      sounds::writeSoundIndex(parsed) != sounds::writeSoundIndex(entries)) {
    problems.atLine(sourceFile, 1, "is not the source of the sound index checked: told at offsets instead");
    return {};
  }
  std::vector<int> lines;
  for (const auto& e : parsed) lines.push_back(e.line);
  return lines;
}

}  // namespace

void checkSoundIndex(const DataDirectory* directory, const std::string& file, std::span<const std::uint8_t> bytes,
                     const std::string& sourceFile, const std::string& clipDirectory, int lastRecord,
                     Problems& problems) {
  const auto entries = sounds::readSoundIndex(file, bytes, problems);
  const std::vector<int> lines = sourceLines(sourceFile, entries, problems);
  std::optional<DataDirectory> clipFiles;
  if (directory) {
    const auto clips = directory->find(clipDirectory);
    std::error_code error;
    if (clips && std::filesystem::is_directory(*clips, error))
      clipFiles.emplace(*clips, directory->path());
    else if (!entries.empty())
      problems.atOffset(file, 0, "there is no clip directory " + clipDirectory);
  }
  std::set<int> records;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const auto& e = entries[i];
    auto note = [&](std::size_t field, const std::string& what) {
      // The list of lines is empty when the source was not matched, and then each problem falls
      // back to the entry's offset.
      if (i < lines.size())
        problems.atLine(sourceFile, lines[i], what);
      else
        problems.atOffset(file, e.offset + field, what);
    };
    // Equality tells it once, at the first entry past the capacity, rather than for each one after
    // it.
    if (i == sounds::kSoundEntryCapacity)
      note(sounds::kRecordNumberOffset,
           "more than " + std::to_string(sounds::kSoundEntryCapacity) + " entries: the rest are not read");
    // A negative lastRecord means the incident's length is not known, and only negative record
    // numbers are told then.
    if (e.recordNumber < 0 || (lastRecord >= 0 && e.recordNumber > lastRecord))
      note(sounds::kRecordNumberOffset, "record " + std::to_string(e.recordNumber) + " is not in the incident (0 to " +
                                            std::to_string(lastRecord) + ")");
    if (!records.insert(e.recordNumber).second)
      note(sounds::kRecordNumberOffset, "a second clip for record " + std::to_string(e.recordNumber) + " never plays");
    if (e.clipRate > sounds::kSlowestRateWord)
      note(sounds::kClipRateOffset, "rate word " + std::to_string(e.clipRate) + " is above " +
                                        std::to_string(sounds::kSlowestRateWord) + ", the slowest rate");
    // A name that fails here is not looked up on disk.
    if (!dos::isShortName(e.clipName)) {
      note(sounds::kClipNameOffset, "clip name \"" + e.clipName + "\" is not a DOS file name");
      continue;
    }
    if (!clipFiles) continue;
    const auto path = clipFiles->find(e.clipName);
    std::error_code error;
    if (!path || !std::filesystem::is_regular_file(*path, error)) {
      note(sounds::kClipNameOffset, "there is no clip " + clipDirectory + "\\" + e.clipName);
      continue;
    }
    const auto size = std::filesystem::file_size(*path, error);
    // When the size cannot be read there is no length to judge, so the entry is passed over
    // without a word.
    if (error) continue;
    if (size == 0) note(sounds::kClipNameOffset, "clip " + e.clipName + " is empty");
    if (size > sounds::kClipBufferBytes)
      note(sounds::kClipNameOffset, "clip " + e.clipName + " is " + std::to_string(size) + " bytes; only the first " +
                                        std::to_string(sounds::kClipBufferBytes) + " play");
  }
}

}  // namespace tevkit::check
