/*
 * Splits CSV text into rows in one pass over its characters, and finds which separator to split
 * by. The importer prefers the mapping's separator, then the one separatorLine finds, then
 * detectSeparator's guess, which comes from trial runs of readCsv itself.
 */
#include "import/recorder_csv.h"

#include <algorithm>

namespace tevkit::recorder {

bool readCsv(const std::string& file, std::string_view text, char separator, std::vector<CsvRow>& rows,
             Problems& problems) {
  rows.clear();
  CsvRow row;
  std::string field;
  bool quoted = false, fieldStarted = false;
  int line = 1;
  row.line = 1;
  // A blank line yields no row, but a lone "" yields one empty field, and "a;" split at the
  // semicolon yields two.
  auto endRow = [&] {
    if (fieldStarted || !row.fields.empty()) {
      row.fields.push_back(std::move(field));
      rows.push_back(std::move(row));
    }
    row = CsvRow{};
    field.clear();
    fieldStarted = false;
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        field += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        // A line break inside quotes is data, yet still counts, so later rows keep their true line
        // numbers.
        if (c == '\n') ++line;
        field += c;
      }
      continue;
    }
    if (c == '"') {
      quoted = fieldStarted = true;
    } else if (c == separator) {
      row.fields.push_back(std::move(field));
      field.clear();
      fieldStarted = true;
    } else if (c == '\n') {
      endRow();
      // Must follow endRow, which replaces the row and its line number.
      row.line = ++line;
    } else if (c != '\r') {
      field += c;
      fieldStarted = true;
    }
  }
  if (quoted) {
    problems.atLine(file, row.line, "a quoted field is not closed");
    return false;
  }
  // The last row may lack a line break.
  endRow();
  return true;
}

std::optional<char> separatorLine(std::string_view text) {
  const std::string_view first = text.substr(0, text.find('\n'));
  const std::string_view line = first.ends_with('\r') ? first.substr(0, first.size() - 1) : first;
  if (line.size() == 5 && line.starts_with("sep=")) return line[4];
  return std::nullopt;
}

char detectSeparator(std::string_view text) {
  constexpr int kLinesLooked = 20;
  std::size_t end = 0;
  for (int n = 0; n < kLinesLooked && end != std::string_view::npos; ++n) end = text.find('\n', end + 1);
  const std::string_view head = text.substr(0, end);
  char best = ',';
  std::size_t bestFields = 1;
  bool bestSteady = false;
  for (const char candidate : {',', ';', '\t', '|'}) {
    std::vector<CsvRow> rows;
    Problems ignored;
    // The result is ignored: cutting the text may leave a quote open, and the rows finished before
    // it still count.
    readCsv("", head, candidate, rows, ignored);
    if (rows.empty()) continue;
    const std::size_t fields = rows[0].fields.size();
    const bool steady =
        fields > 1 && std::all_of(rows.begin(), rows.end(), [&](const CsvRow& r) { return r.fields.size() == fields; });
    // An equal count in every row beats more fields; ties keep the earlier candidate. "Time,
    // s;Alt, m;V" over "1,5;200;3" gives commas 3 and 2 fields, semicolons 3 and 3, so the
    // semicolon wins.
    if (fields > 1 && (steady > bestSteady || (steady == bestSteady && fields > bestFields))) {
      best = candidate;
      bestFields = fields;
      bestSteady = steady;
    }
  }
  return best;
}

}  // namespace tevkit::recorder
