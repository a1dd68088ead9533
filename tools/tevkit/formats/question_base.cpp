/*
 * Turns the bytes of a question base into Question objects and back. The reader starts from the
 * count in the file's last bytes, works out where the index begins, and follows each entry to its
 * record. Fields inside a kind's block are reached by name through get and set, so the reader asks
 * get how long the picture and text are, and the writer uses set to store those lengths again. A
 * record that cannot be read is noted in problems and left out while the others go on. The writer
 * puts records back to back in index order, which is the layout that laidOut reports on.
 */
#include "formats/question_base.h"

#include <cstring>

#include "common/bytes.h"

namespace tevkit::questions {
// These words are both written to the source and matched when it is parsed, so changing one
// changes the source format.
const char* kindName(int kind) {
  switch (kind) {
    case BlankQuestion:
      return "blank";
    case NumericQuestion:
      return "numeric";
    case YesNoQuestion:
      return "yesno";
    case OrderQuestion:
      return "order";
    default:
      return "";
  }
}

// Words and positions are signed 16 bits, the picture size unsigned 32 bits; a position's
// part 0 is its column, part 1 its row.
long Question::get(std::string_view name, int entry, int part) const {
  // The name is looked up among the fields of this question's kind, so kind must be set before any
  // call. A name the kind lacks, or an entry past the field's count, reads as 0.
  const Field* f = findField(kind, name);
  if (!f || entry >= f->count) return 0;
  // A position is two words side by side, so part 1 lies 2 bytes after part 0; other types ignore
  // part.
  const std::size_t at = entryOffset(*f, entry) + (f->type == FieldType::Position ? 2 * part : 0);
  // The value's end is checked before the subspan is taken, because a subspan starting past the
  // end is undefined. An empty or short block therefore reads as 0.
  if (at + (f->type == FieldType::Dword ? 4 : 2) > block.size()) return 0;
  ByteReader in(std::span<const std::uint8_t>(block).subspan(at));
  if (f->type == FieldType::Dword) {
    std::uint32_t value = 0;
    in.dword(value);
    return static_cast<long>(value);
  }
  std::int16_t value = 0;
  in.word(value);
  return value;
}

// The value is encoded first, so the number of bytes produced serves as its width in the bounds
// check. An unknown name, an entry past the count or a write past the block's end leaves the block
// unchanged, and the caller is not told.
void Question::set(std::string_view name, long value, int entry, int part) {
  const Field* f = findField(kind, name);
  if (!f || entry >= f->count) return;
  const std::size_t at = entryOffset(*f, entry) + (f->type == FieldType::Position ? 2 * part : 0);
  ByteWriter out;
  if (f->type == FieldType::Dword)
    out.dword(static_cast<std::uint32_t>(value));
  else
    out.word(static_cast<int>(value));
  if (at + out.data.size() <= block.size()) std::memcpy(block.data() + at, out.data.data(), out.data.size());
}

bool readQuestionBase(const std::string& file, std::span<const std::uint8_t> bytes, QuestionBase& base,
                      Problems& problems) {
  base = QuestionBase{};
  ByteReader in(bytes);
  std::int16_t indexCount;
  // Checked before the subtraction below, which would wrap around on a file shorter than the
  // count.
  if (bytes.size() < kIndexCountBytes) {
    problems.atOffset(file, 0, "too short for the index count");
    return false;
  }
  in.seek(bytes.size() - kIndexCountBytes);
  in.word(indexCount);
  // The sign is tested first, so the size sum is only made with a count of zero or more.
  if (indexCount < 0 || kIndexEntryBytes * indexCount + kIndexCountBytes > bytes.size()) {
    problems.atOffset(file, bytes.size() - kIndexCountBytes,
                      "index of " + std::to_string(indexCount) + " entries does not fit in the file");
    return false;
  }
  // With the 6-byte entries and 2-byte count that the writer produces, a 100-byte file of 3
  // entries has its index at 100 - 2 - 18 = 80.
  const std::size_t indexStart = bytes.size() - kIndexCountBytes - kIndexEntryBytes * indexCount;
  // End of the last record accepted, which is where the next one must start for the base to count
  // as laid out.
  std::size_t expectedOffset = 0;
  // Records stand apart in a base, so together they hold no more than the bytes before the
  // index; an index naming one record many times, or records overlapping, would have the
  // same bytes read and kept again and again. Room is left for a few shared records.
  const std::size_t budget = 2 * indexStart + kMaxPictureSize;
  std::size_t taken = 0;
  // The return value, kept apart from laidOut: a damaged record clears laidOut alone, while an
  // oversized one or an exhausted budget clears both.
  bool whole = true;
  for (int i = 0; i < indexCount; ++i) {
    in.seek(indexStart + kIndexEntryBytes * i + kEntryNumberOffset);
    Question q;
    std::uint32_t offset = 0;
    in.word(q.number);
    in.seek(indexStart + kIndexEntryBytes * i + kEntryRecordOffset);
    in.dword(offset);
    q.offset = offset;
    const std::string where = "question " + std::to_string(q.number) + ": ";
    // The words ahead of the block must fit before the index. The offset is widened before adding,
    // so that one close to the 32-bit limit does not wrap to a small sum where size_t is 64 bits.
    if (std::size_t{offset} + kBlockOffset > indexStart) {
      problems.atOffset(file, indexStart + kIndexEntryBytes * i,
                        where + "record offset " + std::to_string(offset) + " is not before the index");
      base.laidOut = false;
      continue;
    }
    // The reader sees only the bytes before the index, so a record that runs too far fails instead
    // of taking index entries for its content.
    ByteReader record(bytes.first(indexStart));
    record.seek(offset);
    record.word(q.skipped);
    record.word(q.kind);
    const std::size_t size = blockSize(q.kind);
    std::span<const std::uint8_t> block, picture;
    if (size == 0) {
      problems.atOffset(file, offset + kKindOffset, where + "kind " + std::to_string(q.kind) + " is not 1 to 4");
      base.laidOut = false;
      continue;
    }
    if (!record.bytes(size, block)) {
      problems.atOffset(file, offset + kBlockOffset, where + "block runs into the index");
      base.laidOut = false;
      continue;
    }
    // The block must be in place before the next lines, since get reads the two sizes out of it.
    q.block.assign(block.begin(), block.end());
    const auto pictureSize = static_cast<std::size_t>(q.get("pictureSize"));
    const long lineCount = q.get("lineCount");
    // Both limits are tested before the picture or any text line is read, so an absurd size is
    // reported as too large and not as running into the index.
    const bool pictureTooLarge = pictureSize > kMaxPictureSize;
    if (pictureTooLarge || lineCount > kMaxLines) {
      problems.atOffset(file, offset + kBlockOffset,
                        where + "too large: " +
                            (pictureTooLarge ? "a picture of " + std::to_string(pictureSize) + " bytes"
                                             : std::to_string(lineCount) + " text lines") +
                            ", where the test program holds " +
                            std::to_string(pictureTooLarge ? std::size_t{kMaxPictureSize} : std::size_t{kMaxLines}));
      base.laidOut = whole = false;
      continue;
    }
    if (!record.bytes(pictureSize, picture)) {
      problems.atOffset(file, record.offset(),
                        where + "picture of " + std::to_string(pictureSize) + " bytes runs into the index");
      base.laidOut = false;
      continue;
    }
    q.linesOffset = record.offset();
    bool complete = true;
    // A count of zero or less reads no lines. When a line has no line feed its partial text is
    // still pushed, but the whole question is dropped just below.
    for (long l = 0; l < lineCount && complete; ++l) {
      std::string line;
      if (!record.until('\n', line)) {
        problems.atOffset(file, record.offset(), where + "text line " + std::to_string(l + 1) + " runs into the index");
        complete = false;
      }
      q.lines.push_back(std::move(line));
    }
    if (!complete) {
      base.laidOut = false;
      continue;
    }
    // Counts the whole record from its first word to its last line feed. Records dropped by the
    // checks above do not count.
    taken += record.offset() - offset;
    if (taken > budget) {
      problems.atOffset(
          file, indexStart + kIndexEntryBytes * i,
          where + "too large: the index names more record bytes than the file holds; the rest of it is not read");
      base.laidOut = whole = false;
      break;
    }
    // Until here the picture is only a view into the file's bytes; it is copied once the record
    // has passed the budget.
    q.picture.assign(picture.begin(), picture.end());
    // A gap, an overlap or another order shows up here: after a record filling bytes 0 to 99, the
    // next must start at 100.
    if (offset != expectedOffset) base.laidOut = false;
    expectedOffset = record.offset();
    base.questions.push_back(std::move(q));
  }
  // Catches bytes between the last accepted record and the index. A base without questions passes
  // only if its index starts at 0.
  if (expectedOffset != indexStart) base.laidOut = false;
  return whole;
}

// Writes the records first and remembers where each began, then the index, whose entries need
// those offsets, and the count last, where the reader looks for it.
std::vector<std::uint8_t> writeQuestionBase(const QuestionBase& base) {
  ByteWriter out;
  std::vector<std::uint32_t> offsets;
  for (const Question& q : base.questions) {
    offsets.push_back(static_cast<std::uint32_t>(out.data.size()));
    out.word(q.skipped);
    out.word(q.kind);
    // A copy is changed because base is const. Its block is brought to the size its kind requires,
    // and the two counts are taken from the actual lines and picture, so stale values in the block
    // do not reach the file.
    Question stored = q;
    stored.block.resize(blockSize(q.kind));
    stored.set("lineCount", static_cast<long>(q.lines.size()));
    stored.set("pictureSize", static_cast<long>(q.picture.size()));
    out.bytes(stored.block);
    out.bytes(q.picture);
    for (const std::string& line : q.lines) {
      out.text(line);
      out.byte('\n');
    }
  }
  for (std::size_t i = 0; i < base.questions.size(); ++i) {
    out.word(base.questions[i].number);
    out.dword(offsets[i]);
  }
  out.word(static_cast<int>(base.questions.size()));
  return out.data;
}

}  // namespace tevkit::questions
