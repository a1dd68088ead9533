#pragma once
// A flight recorder's CSV: rows of fields separated by commas (or another character),
// fields in double quotes where they hold the separator ("" stands for a quote).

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

}  // namespace tevkit::recorder
