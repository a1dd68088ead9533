/*
 * Converts sound indexes between their fixed 16-byte entries and a source with one line per clip,
 * with a list of Entry as the form in between. The binary reader accepts any whole entry and notes
 * leftover bytes, while the source parser rejects bad lines and returns false. Both keep the good
 * entries and go on after a problem.
 */
#include "formats/sound_index.h"

#include <algorithm>

#include "common/bytes.h"
#include "common/source_text.h"

namespace tevkit::sounds {

std::vector<Entry> readSoundIndex(const std::string& file, std::span<const std::uint8_t> bytes, Problems& problems) {
  std::vector<Entry> entries;
  ByteReader in(bytes);
  while (in.remaining() >= kSoundEntryBytes) {
    Entry entry;
    entry.offset = in.offset();
    std::span<const std::uint8_t> name;
    in.word(entry.recordNumber);
    in.bytes(kClipNameBytes, name);
    in.uword(entry.clipRate);
    // A name filling all 12 bytes has no terminator; end is then the end of the span, and the
    // check for later bytes has nothing to look at. After "engine.raw" and its zero, one byte
    // remains to be checked.
    const auto end = std::find(name.begin(), name.end(), 0);
    entry.clipName.assign(name.begin(), end);
    entry.bytesAfterName = std::any_of(end, name.end(), [](std::uint8_t b) { return b != 0; });
    entries.push_back(std::move(entry));
  }
  if (!in.atEnd())
    problems.atOffset(file, in.offset(), std::to_string(in.remaining()) + " bytes after the last whole entry");
  return entries;
}

// Names are cut at 12 bytes and padded with zeros, so non-zero bytes noted by bytesAfterName are
// not written back.
std::vector<std::uint8_t> writeSoundIndex(const std::vector<Entry>& entries) {
  ByteWriter out;
  for (const Entry& entry : entries) {
    out.word(entry.recordNumber);
    const std::size_t length = std::min(entry.clipName.size(), kClipNameBytes);
    out.text(std::string_view(entry.clipName).substr(0, length));
    out.zeros(kClipNameBytes - length);
    out.word(entry.clipRate);
  }
  return out.data;
}

std::string soundIndexSource(const std::vector<Entry>& entries) {
  std::string out = "sounds\n# record  clip  rate\n";
  for (const Entry& entry : entries) {
    const std::string name = toSourceText(entry.clipName);
    // A name is quoted if it is empty or holds a blank, quote, #, backslash or control character,
    // which could upset the tokens. The cast keeps bytes from 0x80 up from comparing as negative
    // where char is signed.
    const bool plain =
        !name.empty() && name.find_first_of(" \t\"#\\") == std::string::npos &&
        std::all_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x20; });
    out += std::to_string(entry.recordNumber) + " " + (plain ? name : quoteText(name)) + " " +
           std::to_string(entry.clipRate) + "\n";
  }
  return out;
}

bool parseSoundIndexSource(const std::string& file, std::string_view text, std::vector<Entry>& entries,
                           Problems& problems) {
  entries.clear();
  std::vector<SourceLine> lines;
  if (!readSource(file, text, lines, problems)) return false;
  if (!startsAs(file, lines, "sounds", "a sound index source", problems)) return false;
  bool ok = true;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const SourceLine& line = lines[i];
    long record, rate;
    Entry entry;
    if (line.tokens.size() != 3 || !parseNumber(line.tokens[0].text, -32768, 32767, record) ||
        !parseNumber(line.tokens[2].text, 0, 65535, rate)) {
      problems.atLine(file, line.number, "an entry is a record number, a clip name and a rate word 0-65535");
      ok = false;
      continue;
    }
    // Length is measured after conversion to code page 866, because the limit applies to bytes in
    // the file and not to UTF-8 bytes.
    if (!toFileText(line.tokens[1].text, entry.clipName) || entry.clipName.size() > kClipNameBytes ||
        entry.clipName.empty()) {
      problems.atLine(file, line.number, "a clip name is 1 to 12 code page 866 characters");
      ok = false;
      continue;
    }
    entry.recordNumber = static_cast<std::int16_t>(record);
    entry.line = line.number;
    entry.clipRate = static_cast<std::uint16_t>(rate);
    entries.push_back(std::move(entry));
  }
  return ok;
}

}  // namespace tevkit::sounds
