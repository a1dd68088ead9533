#pragma once
// The rows of a recorder's CSV as samples in the programs' units, mended where a real export
// needs it: times across midnight, exact duplicate rows dropped, a value missing (empty or
// NaN) for no longer than `maxgap` interpolated; each mend told as a warning at its CSV line.

#include <string>
#include <vector>

#include "common/problems.h"
#include "import/mapping.h"
#include "import/recorder_csv.h"

namespace tevkit::recorder {

struct Sample {
  int line = 0;          // of the CSV
  double time = 0;       // seconds, of the day of the first row where the time is of a day
  std::string timeText;  // as the file writes it
  double values[kQuantities] = {};
  std::vector<std::string> texts;  // per message column of the mapping: an event's text (code page 866)
  std::vector<bool> flags;         // per message column: a flag's state
};

// The data rows (after the mapping's header lines) in time order. False when a row cannot
// be read, times run back or a value is missing for longer than maxgap; each told at its line.
bool readSamples(const std::string& file, const Mapping& mapping, char decimalMark, const std::vector<CsvRow>& rows,
                 std::vector<Sample>& samples, Problems& problems, Problems& warnings);

// The decimal mark of the numbers in the mapped columns: a comma where the separator is not
// one and some number is written with it, else a point.
char detectDecimalMark(const Mapping& mapping, char separator, const std::vector<CsvRow>& rows);

}  // namespace tevkit::recorder
