#include "formats/question_base.h"

#include <cstring>

#include "common/bytes.h"

namespace tevkit::questions {
namespace {

using enum FieldType;

constexpr Field kBlankFields[] = {
    {"lineCount", 0, Word, 1},      {"headLines", 2, Word, 1},   {"headColor", 4, Word, 1},
    {"labelCount", 6, Word, 1},     {"bodyLines", 8, Word, 1},   {"expected", 10, Word, 20},
    {"bodyColor", 50, Word, 1},     {"blankPos", 52, Position, 20}, {"blankCount", 132, Word, 1},
    {"labelColor", 134, Word, 1},   {"pictureSize", 136, Dword, 1}, {"pictureX", 140, Word, 1},
    {"pictureY", 142, Word, 1},     {"labelPos", 144, Position, 19}, {"backColor", 220, Word, 1},
};
constexpr Field kNumericFields[] = {
    {"lineCount", 0, Word, 1},   {"lineColor", 2, Word, 1}, {"rightValue", 4, Real, 1}, {"pictureSize", 12, Dword, 1},
    {"pictureX", 16, Word, 1},   {"pictureY", 18, Word, 1}, {"backColor", 20, Word, 1},
};
constexpr Field kYesNoFields[] = {
    {"lineCount", 0, Word, 1},     {"headLines", 2, Word, 1},      {"headColor", 4, Word, 1},
    {"unused", 6, Word, 1},        {"statementColor", 8, Word, 1}, {"expected", 10, Word, 20},
    {"pictureSize", 50, Dword, 1}, {"backColor", 54, Word, 1},     {"pictureX", 56, Word, 1},
    {"pictureY", 58, Word, 1},
};
constexpr Field kOrderFields[] = {
    {"lineCount", 0, Word, 1},     {"headLines", 2, Word, 1},      {"headColor", 4, Word, 1},
    {"itemCount", 6, Word, 1},     {"itemColor", 8, Word, 1},      {"order", 10, Word, 20},
    {"itemLines", 50, Word, 20},   {"labelPos", 90, Position, 20}, {"labelColor", 170, Word, 1},
    {"pictureSize", 172, Dword, 1}, {"pictureX", 176, Word, 1},    {"pictureY", 178, Word, 1},
    {"backColor", 180, Word, 1},
};

std::size_t fieldSize(FieldType type) { return type == Word ? 2 : type == Real ? 8 : 4; }

const Field* findField(int kind, const char* name) {
  for (const Field& f : fieldsOf(kind))
    if (std::strcmp(f.name, name) == 0) return &f;
  return nullptr;
}

}  // namespace

std::size_t blockSize(int kind) {
  switch (kind) {
    case BlankQuestion: return 222;
    case NumericQuestion: return 22;
    case YesNoQuestion: return 60;
    case OrderQuestion: return 182;
    default: return 0;
  }
}

std::span<const Field> fieldsOf(int kind) {
  switch (kind) {
    case BlankQuestion: return kBlankFields;
    case NumericQuestion: return kNumericFields;
    case YesNoQuestion: return kYesNoFields;
    case OrderQuestion: return kOrderFields;
    default: return {};
  }
}

const char* kindName(int kind) {
  switch (kind) {
    case BlankQuestion: return "blank";
    case NumericQuestion: return "numeric";
    case YesNoQuestion: return "yesno";
    case OrderQuestion: return "order";
    default: return "";
  }
}

// Words and positions are signed 16 bits, the picture size unsigned 32 bits; a position's
// part 0 is its column, part 1 its row.
long Question::get(const char* name, int entry, int part) const {
  const Field* f = findField(kind, name);
  if (!f || entry >= f->count) return 0;
  const std::size_t at = f->offset + entry * fieldSize(f->type) + (f->type == Position ? 2 * part : 0);
  if (at + (f->type == Dword ? 4 : 2) > block.size()) return 0;
  ByteReader in(std::span<const std::uint8_t>(block).subspan(at));
  if (f->type == Dword) {
    std::uint32_t value = 0;
    in.dword(value);
    return static_cast<long>(value);
  }
  std::int16_t value = 0;
  in.word(value);
  return value;
}

void Question::set(const char* name, long value, int entry, int part) {
  const Field* f = findField(kind, name);
  if (!f || entry >= f->count) return;
  const std::size_t at = f->offset + entry * fieldSize(f->type) + (f->type == Position ? 2 * part : 0);
  ByteWriter out;
  if (f->type == Dword)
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
  if (bytes.size() < 2) {
    problems.atOffset(file, 0, "too short for the index count");
    return false;
  }
  in.seek(bytes.size() - 2);
  in.word(indexCount);
  if (indexCount < 0 || 6u * indexCount + 2 > bytes.size()) {
    problems.atOffset(file, bytes.size() - 2,
                      "index of " + std::to_string(indexCount) + " entries does not fit in the file");
    return false;
  }
  const std::size_t indexStart = bytes.size() - 2 - 6u * indexCount;
  std::size_t expectedOffset = 0;
  for (int i = 0; i < indexCount; ++i) {
    in.seek(indexStart + 6u * i);
    Question q;
    std::uint32_t offset = 0;
    in.word(q.number);
    in.dword(offset);
    q.offset = offset;
    const std::string where = "question " + std::to_string(q.number) + ": ";
    if (std::size_t{offset} + 4 > indexStart) {
      problems.atOffset(file, indexStart + 6u * i, where + "record offset " + std::to_string(offset) + " is not before the index");
      base.laidOut = false;
      continue;
    }
    ByteReader record(bytes.first(indexStart));
    record.seek(offset);
    record.word(q.skipped);
    record.word(q.kind);
    const std::size_t size = blockSize(q.kind);
    std::span<const std::uint8_t> block, picture;
    if (size == 0) {
      problems.atOffset(file, offset + 2, where + "kind " + std::to_string(q.kind) + " is not 1 to 4");
      base.laidOut = false;
      continue;
    }
    if (!record.bytes(size, block)) {
      problems.atOffset(file, offset + 4, where + "block runs into the index");
      base.laidOut = false;
      continue;
    }
    q.block.assign(block.begin(), block.end());
    const auto pictureSize = static_cast<std::size_t>(q.get("pictureSize"));
    if (!record.bytes(pictureSize, picture)) {
      problems.atOffset(file, record.offset(), where + "picture of " + std::to_string(pictureSize) + " bytes runs into the index");
      base.laidOut = false;
      continue;
    }
    q.picture.assign(picture.begin(), picture.end());
    q.linesOffset = record.offset();
    const long lineCount = q.get("lineCount");
    bool complete = true;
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
    if (offset != expectedOffset) base.laidOut = false;
    expectedOffset = record.offset();
    base.questions.push_back(std::move(q));
  }
  if (expectedOffset != indexStart) base.laidOut = false;
  return true;
}

std::vector<std::uint8_t> writeQuestionBase(const QuestionBase& base) {
  ByteWriter out;
  std::vector<std::uint32_t> offsets;
  for (const Question& q : base.questions) {
    offsets.push_back(static_cast<std::uint32_t>(out.data.size()));
    out.word(q.skipped);
    out.word(q.kind);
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
