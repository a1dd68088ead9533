/*
 * Finds and loads questions from the question base. locateIndex must run first: it reads the index
 * at the file's end into a map and sets indexStart, which then bounds every record read. A case
 * number goes through findQuestion to a record offset, and readQuestion fills the shared
 * run.question and run.buff_pcx, replacing the question before.
 */
#include "quiz/question_reader.h"

#include <cstring>
#include <vector>

#include "quiz/quiz_state.h"

namespace quiz {
namespace {

bool readBytes(std::FILE* file, void* buffer, std::size_t count) { return std::fread(buffer, 1, count, file) == count; }

std::optional<std::int16_t> readWord(std::FILE* file) {
  std::uint8_t bytes[2];
  if (!readBytes(file, bytes, sizeof bytes)) return std::nullopt;
  return static_cast<std::int16_t>(bytes[0] | bytes[1] << 8);
}

// The default stands for an order question, so the kind must already have passed the blockSize
// check.
const format::Field& lineCountOf(int kind) {
  switch (kind) {
    case format::BlankQuestion:
      return format::blank::lineCount;
    case format::NumericQuestion:
      return format::numeric::lineCount;
    case format::YesNoQuestion:
      return format::yesno::lineCount;
    default:
      return format::order::lineCount;
  }
}

const format::Field& pictureSizeOf(int kind) {
  switch (kind) {
    case format::BlankQuestion:
      return format::blank::pictureSize;
    case format::NumericQuestion:
      return format::numeric::pictureSize;
    case format::YesNoQuestion:
      return format::yesno::pictureSize;
    default:
      return format::order::pictureSize;
  }
}

// A record's bytes: from its offset up to the index, which no record runs into.
class RecordBytes {
 public:
  RecordBytes(std::FILE* file, long end) : file_(file), end_(end) {}
  bool seek(long position) {
    position_ = position;
    return position <= end_ && std::fseek(file_, position, SEEK_SET) == 0;
  }
  bool read(void* buffer, std::size_t count) {
    // Measures the count against what is left before the index, so a record cannot take index
    // bytes as its own. After a failure position_ may no longer match the file, so the record has
    // to be given up.
    if (static_cast<long>(count) > end_ - position_ || !readBytes(file_, buffer, count)) return false;
    position_ += static_cast<long>(count);
    return true;
  }
  int get() {
    if (position_ >= end_) return EOF;
    const int c = std::fgetc(file_);
    if (c != EOF) ++position_;
    return c;
  }

 private:
  std::FILE* file_;
  long end_;
  long position_ = 0;
};

// At most 73 bytes up to and including a line feed; the line feed becomes the string end.
// A line the record ends in is used as read.
void readLine(RecordBytes& record, char* slot) {
  // A slot has room for the 73 bytes and the string end. A longer line is not skipped to its line
  // feed: of 80 characters the first 73 fill this slot and the other 7 become the next line.
  std::size_t length = 0;
  while (length < format::kLineReadBytes) {
    const int c = record.get();
    if (c == EOF || c == '\n') break;
    slot[length++] = static_cast<char>(c);
  }
  slot[length] = '\0';
}

}  // namespace

std::optional<std::int16_t> readCaseWord(std::FILE* caseList) { return readWord(caseList); }

void locateIndex() {
  std::FILE* base = run.tev_baza;
  // Emptied first, so each early return leaves a base without entries, and an indexStart of 0
  // makes readQuestion refuse its records.
  run.indexStart = 0;
  run.indexCount = 0;
  run.questionOffsets.clear();
  if (std::fseek(base, 0, SEEK_END) != 0) return;
  const long size = std::ftell(base);
  if (size < static_cast<long>(format::kIndexCountBytes) ||
      std::fseek(base, size - static_cast<long>(format::kIndexCountBytes), SEEK_SET) != 0)
    return;
  const auto count = readWord(base);
  if (!count || *count < 0) return;
  // A 1000-byte base with 10 entries has its index at 1000 - 2 - 60 = 938; a negative start means
  // the count claims more than the file holds.
  const long start =
      size - static_cast<long>(format::kIndexCountBytes) - static_cast<long>(format::kIndexEntryBytes) * *count;
  if (start < 0) return;
  // The index is read once: a case list of numbers it lacks would otherwise search all of
  // it on disk for each, up to 32767 times 32767 reads.
  std::vector<std::uint8_t> index(format::kIndexEntryBytes * static_cast<std::size_t>(*count));
  if (std::fseek(base, start, SEEK_SET) != 0 || !readBytes(base, index.data(), index.size())) return;
  run.indexStart = start;
  run.indexCount = *count;
  for (std::size_t at = 0; at < index.size(); at += format::kIndexEntryBytes) {
    const std::uint8_t* n = index.data() + at + format::kEntryNumberOffset;
    const std::uint8_t* o = index.data() + at + format::kEntryRecordOffset;
    // emplace leaves an existing key alone, so the first of duplicate entries wins. The top byte
    // is widened to unsigned before its shift, as 0x80 or more would not fit a signed int.
    run.questionOffsets.emplace(
        static_cast<std::int16_t>(n[0] | n[1] << 8),
        static_cast<std::uint32_t>(o[0] | o[1] << 8 | o[2] << 16 | static_cast<std::uint32_t>(o[3]) << 24));
  }
}

std::optional<std::uint32_t> findQuestion(std::int16_t number) {
  const auto found = run.questionOffsets.find(number);
  if (found == run.questionOffsets.end()) return std::nullopt;
  return found->second;
}

int readQuestion(std::uint32_t offset) {
  RecordBytes record(run.tev_baza, run.indexStart);
  Question& q = run.question;
  q = Question{};
  std::uint8_t kindBytes[2];
  if (!record.seek(static_cast<long>(offset) + static_cast<long>(format::kKindOffset)) ||
      !record.read(kindBytes, sizeof kindBytes))
    return kNotReadable;
  const int kind = static_cast<std::int16_t>(kindBytes[0] | kindBytes[1] << 8);
  if (format::blockSize(kind) == 0) return kNotReadable;
  q.kind = kind;
  // whyNotHeld must pass before the reads below: it limits the picture to the size of buff_pcx and
  // the line count to the 20 slots.
  if (!record.read(q.block, format::blockSize(q.kind)) || !format::whyNotHeld(q.kind, q.block).empty())
    return kNotReadable;
  const std::uint32_t pictureSize = q.dword(pictureSizeOf(q.kind));
  if (pictureSize != 0 && !record.read(run.buff_pcx, pictureSize)) return kNotReadable;
  // Lines past the record's end come out empty, and the question still counts as readable.
  for (int i = 0; i < q.word(lineCountOf(q.kind)); ++i) readLine(record, q.lines[i]);
  return q.kind;
}

}  // namespace quiz
