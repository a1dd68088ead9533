/*
 * Assembles the numbers of a question's kind block from little-endian bytes, so neither the host's
 * byte order nor its alignment rules matter. Callers pick the accessor that suits the field's type
 * and keep the entry below its count.
 */
#include "quiz/question.h"

#include <cstring>

namespace quiz {
namespace {

std::uint32_t littleEndian(const std::uint8_t* bytes, int count) {
  std::uint32_t value = 0;
  for (int i = count - 1; i >= 0; --i) value = value << 8 | bytes[i];
  return value;
}

}  // namespace

int Question::word(const format::Field& field, int entry) const {
  // Going through 16 bits brings the sign back: FF FF assembles to 65535 and reads as -1.
  return static_cast<std::int16_t>(littleEndian(block + format::entryOffset(field, entry), 2));
}

std::uint32_t Question::dword(const format::Field& field) const { return littleEndian(block + field.offset, 4); }

double Question::real(const format::Field& field) const {
  const std::uint8_t* bytes = block + field.offset;
  const std::uint64_t bits = static_cast<std::uint64_t>(littleEndian(bytes + 4, 4)) << 32 | littleEndian(bytes, 4);
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

BlockPosition Question::position(const format::Field& field, int entry) const {
  const std::uint8_t* at = block + format::entryOffset(field, entry);
  return {static_cast<std::int16_t>(littleEndian(at, 2)), static_cast<std::int16_t>(littleEndian(at + 2, 2))};
}

}  // namespace quiz
