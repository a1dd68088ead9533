#include "formats/case_list.h"

#include "common/bytes.h"
#include "common/source_text.h"

namespace tevkit::cases {

bool readCaseList(const std::string& file, std::span<const std::uint8_t> bytes, CaseList& list, Problems& problems) {
  list = CaseList{};
  ByteReader in(bytes);
  if (!in.word(list.questionCount)) {
    problems.atOffset(file, 0, "no question count");
    return false;
  }
  for (int i = 0; i < list.questionCount; ++i) {
    std::int16_t number;
    if (!in.word(number)) {
      problems.atOffset(
          file, in.offset(),
          "file ends after " + std::to_string(i) + " of " + std::to_string(list.questionCount) + " numbers");
      return false;
    }
    list.numbers.push_back(number);
  }
  if (!in.atEnd())
    problems.atOffset(file, in.offset(), std::to_string(in.remaining()) + " bytes after the last number");
  return true;
}

std::vector<std::uint8_t> writeCaseList(const CaseList& list) {
  ByteWriter out;
  out.word(static_cast<int>(list.numbers.size()));
  for (const auto number : list.numbers) out.word(number);
  return out.data;
}

std::string caseListSource(const CaseList& list) {
  std::string out = "cases\n";
  for (std::size_t i = 0; i < list.numbers.size(); ++i)
    out += std::to_string(list.numbers[i]) + (i % 10 == 9 || i + 1 == list.numbers.size() ? "\n" : " ");
  return out;
}

bool parseCaseListSource(const std::string& file, std::string_view text, CaseList& list, Problems& problems) {
  list = CaseList{};
  std::vector<SourceLine> lines;
  if (!readSource(file, text, lines, problems)) return false;
  if (!startsAs(file, lines, "cases", "a case list source", problems)) return false;
  bool ok = true;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    for (const Token& token : lines[i].tokens) {
      long number;
      if (token.quoted || !parseNumber(token.text, -32768, 32767, number)) {
        problems.atLine(file, lines[i].number, "not a question number: " + token.text);
        ok = false;
        continue;
      }
      list.numbers.push_back(static_cast<std::int16_t>(number));
    }
  }
  if (list.numbers.size() > 32767) {
    problems.atLine(
        file, lines.back().number,
        std::to_string(list.numbers.size()) + " numbers, more than the list's 16-bit count can hold (32767)");
    ok = false;
  }
  list.questionCount = static_cast<std::int16_t>(list.numbers.size());
  return ok;
}

}  // namespace tevkit::cases
