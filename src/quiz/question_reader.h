#pragma once
// Reading the case list and the question base. Every read is bounded by the tables it fills
// and by the file: a base whose index does not fit in it has no entries, and a question
// that cannot be read as the format allows (unknown kind, counts above their tables, a
// picture above 20000 bytes, a record cut short by the index or the file's end) is
// reported as not readable. Records stand before the index: none is read into it.

#include <cstdint>
#include <cstdio>
#include <optional>

namespace quiz {

inline constexpr int kNotReadable = -1;

// The next word of the case list; nothing at its end.
std::optional<std::int16_t> readCaseWord(std::FILE* caseList);

// Sets run.indexStart and run.indexCount from run.tev_baza, and reads the index.
void locateIndex();
// The record offset of the first index entry that carries the number.
std::optional<std::uint32_t> findQuestion(std::int16_t number);
// Fills run.question and run.buff_pcx from the record at the offset; its kind 1..4, or
// kNotReadable.
int readQuestion(std::uint32_t offset);

}  // namespace quiz
