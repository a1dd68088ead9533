#pragma once
// The question base "tevquiz.dat" and the case lists (".cdf") as they lie on disk:
// little-endian, words signed 16 bits unless said otherwise.
//
// Question base: question records reached only through their offsets, then the index of
// `indexCount` 6-byte entries (question number, unsigned 32-bit record offset) and the word
// `indexCount` as the file's last two bytes. A record is a skipped word, the kind, the kind's
// block, `pictureSize` bytes of PCX picture and `lineCount` text lines ended by line feeds.
//
// Case list: the word `questionCount`, then one question number a word.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace quiz::question_base_format {

// The index at the end of the base.
inline constexpr std::size_t kIndexCountBytes = 2;
inline constexpr std::size_t kIndexEntryBytes = 6;
inline constexpr std::size_t kEntryNumberOffset = 0;  // word
inline constexpr std::size_t kEntryRecordOffset = 2;  // unsigned 32 bits, from the start of the file

// A question record: the skipped word, the kind word, then the kind block.
inline constexpr std::size_t kKindOffset = 2;
inline constexpr std::size_t kBlockOffset = 4;

enum QuestionKind : std::int16_t { BlankQuestion = 1, NumericQuestion = 2, YesNoQuestion = 3, OrderQuestion = 4 };

// What the test program holds of a question.
inline constexpr int kMaxLines = 20;
inline constexpr std::size_t kMaxLineLength = 72;  // characters before the line feed
inline constexpr std::size_t kLineReadBytes = 73;  // one read of a line takes at most this, the line feed included
inline constexpr std::size_t kLineSlotBytes = 75;  // a slot of the text-line table
inline constexpr std::uint32_t kMaxPictureSize = 20000;  // the size of buff_pcx
inline constexpr std::uint8_t kPcxMark = 0x0A;           // first byte of a PCX file image

// A field of a kind block: `count` entries back to back (1 for a single value). A position
// is a pair of words, column then row (rows count from 1).
enum class FieldType { Word, Dword, Real, Position };

struct Field {
  std::string_view name;
  std::size_t offset;
  FieldType type;
  int count = 1;
};

inline constexpr std::size_t fieldSize(FieldType type) {
  return type == FieldType::Word ? 2 : type == FieldType::Real ? 8 : 4;
}
inline constexpr std::size_t fieldEnd(const Field& field) { return field.offset + field.count * fieldSize(field.type); }
// The byte offset of entry `entry` of a field in its block.
inline constexpr std::size_t entryOffset(const Field& field, int entry) {
  return field.offset + entry * fieldSize(field.type);
}

namespace blank {
inline constexpr std::size_t blockSize = 222;
inline constexpr Field lineCount{"lineCount", 0, FieldType::Word};
inline constexpr Field headLines{"headLines", 2, FieldType::Word};
inline constexpr Field headColor{"headColor", 4, FieldType::Word};
inline constexpr Field labelCount{"labelCount", 6, FieldType::Word};
inline constexpr Field bodyLines{"bodyLines", 8, FieldType::Word};
inline constexpr Field expected{"expected", 10, FieldType::Word, 20};
inline constexpr Field bodyColor{"bodyColor", 50, FieldType::Word};
inline constexpr Field blankPos{"blankPos", 52, FieldType::Position, 20};
inline constexpr Field blankCount{"blankCount", 132, FieldType::Word};
inline constexpr Field labelColor{"labelColor", 134, FieldType::Word};
inline constexpr Field pictureSize{"pictureSize", 136, FieldType::Dword};
inline constexpr Field pictureX{"pictureX", 140, FieldType::Word};
inline constexpr Field pictureY{"pictureY", 142, FieldType::Word};
inline constexpr Field labelPos{"labelPos", 144, FieldType::Position, 19};
inline constexpr Field backColor{"backColor", 220, FieldType::Word};
inline constexpr Field fields[] = {lineCount,   headLines, headColor, labelCount, bodyLines,
                                   expected,    bodyColor, blankPos,  blankCount, labelColor,
                                   pictureSize, pictureX,  pictureY,  labelPos,   backColor};
inline constexpr int kMaxBlanks = blankPos.count;
inline constexpr int kMaxLabels = labelPos.count;
}  // namespace blank

namespace numeric {
inline constexpr std::size_t blockSize = 22;
inline constexpr Field lineCount{"lineCount", 0, FieldType::Word};
inline constexpr Field lineColor{"lineColor", 2, FieldType::Word};
inline constexpr Field rightValue{"rightValue", 4, FieldType::Real};  // IEEE 754 double
inline constexpr Field pictureSize{"pictureSize", 12, FieldType::Dword};
inline constexpr Field pictureX{"pictureX", 16, FieldType::Word};
inline constexpr Field pictureY{"pictureY", 18, FieldType::Word};
inline constexpr Field backColor{"backColor", 20, FieldType::Word};
inline constexpr Field fields[] = {lineCount, lineColor, rightValue, pictureSize, pictureX, pictureY, backColor};
}  // namespace numeric

namespace yesno {
inline constexpr std::size_t blockSize = 60;
inline constexpr Field lineCount{"lineCount", 0, FieldType::Word};
inline constexpr Field headLines{"headLines", 2, FieldType::Word};
inline constexpr Field headColor{"headColor", 4, FieldType::Word};
inline constexpr Field unused{"unused", 6, FieldType::Word};
inline constexpr Field statementColor{"statementColor", 8, FieldType::Word};
inline constexpr Field expected{"expected", 10, FieldType::Word, 20};  // 1 "Да", 0 "Нет"
inline constexpr Field pictureSize{"pictureSize", 50, FieldType::Dword};
inline constexpr Field backColor{"backColor", 54, FieldType::Word};
inline constexpr Field pictureX{"pictureX", 56, FieldType::Word};
inline constexpr Field pictureY{"pictureY", 58, FieldType::Word};
inline constexpr Field fields[] = {lineCount, headLines,   headColor, unused,   statementColor,
                                   expected,  pictureSize, backColor, pictureX, pictureY};
inline constexpr int kMaxStatements = expected.count;
// A statement is a line after the head lines that holds this character.
inline constexpr char kStatementMark = '?';
}  // namespace yesno

namespace order {
inline constexpr std::size_t blockSize = 182;
inline constexpr Field lineCount{"lineCount", 0, FieldType::Word};
inline constexpr Field headLines{"headLines", 2, FieldType::Word};
inline constexpr Field headColor{"headColor", 4, FieldType::Word};
inline constexpr Field itemCount{"itemCount", 6, FieldType::Word};
inline constexpr Field itemColor{"itemColor", 8, FieldType::Word};
inline constexpr Field order{"order", 10, FieldType::Word, 20};  // item numbers from 1
inline constexpr Field itemLines{"itemLines", 50, FieldType::Word, 20};
inline constexpr Field labelPos{"labelPos", 90, FieldType::Position, 20};
inline constexpr Field labelColor{"labelColor", 170, FieldType::Word};
inline constexpr Field pictureSize{"pictureSize", 172, FieldType::Dword};
inline constexpr Field pictureX{"pictureX", 176, FieldType::Word};
inline constexpr Field pictureY{"pictureY", 178, FieldType::Word};
inline constexpr Field backColor{"backColor", 180, FieldType::Word};
inline constexpr Field fields[] = {lineCount, headLines,  headColor,   itemCount, itemColor, order,    itemLines,
                                   labelPos,  labelColor, pictureSize, pictureX,  pictureY,  backColor};
inline constexpr int kMaxItems = itemLines.count;
}  // namespace order

// The kind block's size, 0 for a kind outside 1..4.
inline constexpr std::size_t blockSize(int kind) {
  switch (kind) {
    case BlankQuestion:
      return blank::blockSize;
    case NumericQuestion:
      return numeric::blockSize;
    case YesNoQuestion:
      return yesno::blockSize;
    case OrderQuestion:
      return order::blockSize;
    default:
      return 0;
  }
}

inline constexpr std::span<const Field> fieldsOf(int kind) {
  switch (kind) {
    case BlankQuestion:
      return blank::fields;
    case NumericQuestion:
      return numeric::fields;
    case YesNoQuestion:
      return yesno::fields;
    case OrderQuestion:
      return order::fields;
    default:
      return {};
  }
}

// A kind's field by name, nullptr when the kind has none of that name.
inline constexpr const Field* findField(int kind, std::string_view name) {
  for (const Field& field : fieldsOf(kind))
    if (field.name == name) return &field;
  return nullptr;
}

// Each block's fields stand in order and end at its size.
inline constexpr bool laidOutInOrder(std::span<const Field> fields, std::size_t size) {
  std::size_t at = 0;
  for (const Field& field : fields) {
    if (field.offset != at) return false;
    at = fieldEnd(field);
  }
  return at == size;
}
static_assert(laidOutInOrder(blank::fields, blank::blockSize));
static_assert(laidOutInOrder(numeric::fields, numeric::blockSize));
static_assert(laidOutInOrder(yesno::fields, yesno::blockSize));
static_assert(laidOutInOrder(order::fields, order::blockSize));

// The block's values, read as the test program reads them: words signed, the double word
// unsigned, little-endian; `part` 1 is a position's row. The block must hold the field.
inline constexpr int blockWord(std::span<const std::uint8_t> block, const Field& field, int entry = 0, int part = 0) {
  const std::size_t at = entryOffset(field, entry) + 2 * static_cast<std::size_t>(part);
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(block[at] | block[at + 1] << 8));
}
inline constexpr std::uint32_t blockDword(std::span<const std::uint8_t> block, const Field& field) {
  std::uint32_t value = 0;
  for (std::size_t i = 4; i-- > 0;) value = value << 8 | block[field.offset + i];
  return value;
}

// Why the test program cannot hold a question of this kind and block, or "" when it can:
// every count within the table it indexes, an order question's items inside the line
// table, the picture within buff_pcx. A question it cannot hold is passed over as not
// readable and not counted.
inline constexpr std::string_view whyNotHeld(int kind, std::span<const std::uint8_t> block) {
  const std::size_t size = blockSize(kind);
  if (size == 0) return "its kind is not 1 to 4";
  if (block.size() < size) return "its block is cut short";
  auto within = [&](const Field& field, int tableSize) {
    const int count = blockWord(block, field);
    return count >= 0 && count <= tableSize;
  };
  const Field* lineCount = findField(kind, "lineCount");
  if (!within(*lineCount, kMaxLines)) return "lineCount is not 0 to 20";
  if (blockDword(block, *findField(kind, "pictureSize")) > kMaxPictureSize) return "its picture is over 20000 bytes";
  if (const Field* headLines = findField(kind, "headLines"); headLines && !within(*headLines, kMaxLines))
    return "headLines is not 0 to 20";
  if (kind == BlankQuestion) {
    if (!within(blank::bodyLines, kMaxLines - blockWord(block, blank::headLines)))
      return "bodyLines is not 0 to 20 less headLines";
    if (!within(blank::labelCount, blank::kMaxLabels)) return "labelCount is not 0 to 19";
    if (!within(blank::blankCount, blank::kMaxBlanks)) return "blankCount is not 0 to 20";
  }
  if (kind == OrderQuestion) {
    // The right order names items, and each item's label row and lines index the line table.
    const int itemCount = blockWord(block, order::itemCount);
    if (!within(order::itemCount, order::kMaxItems)) return "itemCount is not 0 to 20";
    int listed = 0;
    for (int k = 0; k < itemCount; ++k) {
      const int item = blockWord(block, order::order, k);
      if (item < 1 || item > itemCount) return "order names an item that is not 1 to itemCount";
      const int lines = blockWord(block, order::itemLines, item - 1);
      const int first = blockWord(block, order::labelPos, item - 1, 1) - 1;
      listed += lines;
      if (lines < 0 || listed > kMaxLines || first < 0 || first + lines > kMaxLines)
        return "the items' rows and lines run past the 20 lines";
    }
  }
  return "";
}

// The case list.
inline constexpr std::size_t kQuestionCountOffset = 0;
inline constexpr std::size_t kCaseNumbersOffset = 2;

}  // namespace quiz::question_base_format
