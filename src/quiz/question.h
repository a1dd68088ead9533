#pragma once
// The question being asked: its kind, its kind block as read and its text lines.

#include <cstddef>
#include <cstdint>

#include "quiz/question_base_format.h"

namespace quiz {

namespace format = question_base_format;

// A position of a kind block: the column in character cells, the row of the question from 1.
struct BlockPosition {
  int column = 0;
  int row = 0;
};

inline constexpr std::size_t kLargestBlock = format::blank::blockSize;
static_assert(format::numeric::blockSize <= kLargestBlock && format::yesno::blockSize <= kLargestBlock &&
              format::order::blockSize <= kLargestBlock);

struct Question {
  int kind = 0;
  std::uint8_t block[kLargestBlock] = {};
  char lines[format::kMaxLines][format::kLineSlotBytes] = {};

  // A word (signed 16 bits), double word (unsigned 32 bits), real or position of the block.
  int word(const format::Field& field, int entry = 0) const;
  std::uint32_t dword(const format::Field& field) const;
  double real(const format::Field& field) const;
  BlockPosition position(const format::Field& field, int entry) const;
};

}  // namespace quiz
