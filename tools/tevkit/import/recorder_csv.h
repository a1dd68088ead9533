#pragma once
// A flight recorder's CSV: rows of fields separated by commas (or another character),
// fields in double quotes where they hold the separator ("" stands for a quote).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/problems.h"

namespace tevkit::recorder {

struct CsvRow {
  int line = 0;  // in the file, from 1
  std::vector<std::string> fields;
};

// Every non-empty row; false, with the line noted, for a quoted field left open.
bool readCsv(const std::string& file, std::string_view text, char separator, std::vector<CsvRow>& rows,
             Problems& problems);

// The separator a spreadsheet names in a first line "sep=;", when there is one.
std::optional<char> separatorLine(std::string_view text);
// The separator of an export without that line: of comma, semicolon, tab and bar the one
// that splits the first lines into the same number of fields, the most fields where several
// do; a comma when none splits them.
char detectSeparator(std::string_view text);

}  // namespace tevkit::recorder
