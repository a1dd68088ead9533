#pragma once
// Case lists (".cdf"): the number of questions, then the number of each question to ask in
// order. The readable source is the line "cases" and the numbers, as many a line as wished.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/problems.h"

namespace tevkit::cases {

struct CaseList {
  std::int16_t questionCount = 0;  // as read; written as the number of numbers
  std::vector<std::int16_t> numbers;
};

// Notes a list cut short (false) and bytes after its last number.
bool readCaseList(const std::string& file, std::span<const std::uint8_t> bytes, CaseList& list, Problems& problems);
std::vector<std::uint8_t> writeCaseList(const CaseList& list);

std::string caseListSource(const CaseList& list);
bool parseCaseListSource(const std::string& file, std::string_view text, CaseList& list, Problems& problems);

}  // namespace tevkit::cases
