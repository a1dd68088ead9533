#include "import/recorder_csv.h"

namespace tevkit::recorder {

bool readCsv(const std::string& file, std::string_view text, char separator, std::vector<CsvRow>& rows,
             Problems& problems) {
  rows.clear();
  CsvRow row;
  std::string field;
  bool quoted = false, fieldStarted = false;
  int line = 1;
  row.line = 1;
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
  endRow();
  return true;
}

}  // namespace tevkit::recorder
