/*
 * Reads CSV rows into samples in two passes. The first goes row by row: it drops a row equal to
 * the one before, parses the time, the quantities and the messages, checks that time moves on by
 * no more than maxgap, and notes which columns had no value. The second fills each column's runs
 * of missing values from the samples around them, so it has to wait until the rows are all in, and
 * it runs only when the first pass found no problem. A bad row does not stop the first pass, so
 * one run can tell of several.
 */
#include "import/samples.h"

#include <cmath>
#include <cstdio>
#include <optional>

#include "common/source_text.h"
#include "formats/incident.h"

namespace tevkit::recorder {
namespace {

constexpr double kDay = 86400;

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// Setting bit 0x20 turns an ASCII capital into its small letter, 'N' (0x4E) into 'n' (0x6E), which
// is enough for the plain words compared here.
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if ((a[i] | 0x20) != (b[i] | 0x20)) return false;
  return true;
}

// What recorders write for a sample they do not have.
bool missing(std::string_view field) {
  field = trimmed(field);
  // The sign goes first so that "-nan" counts as missing; a lone "-" is left empty by this and
  // counts too.
  if (!field.empty() && (field.front() == '-' || field.front() == '+')) field.remove_prefix(1);
  return field.empty() || equalsIgnoringCase(field, "nan");
}

bool parseDecimal(std::string_view text, char decimalMark, double& value) {
  std::string number(trimmed(text));
  if (decimalMark == ',') {
    // With a decimal comma a point is refused, not guessed to group thousands: "1234,5" becomes
    // "1234.5", while "1.234,5" fails.
    if (number.find('.') != std::string::npos) return false;
    for (char& c : number)
      if (c == ',') c = '.';
  }
  // Infinity and NaN are refused here, since the comparisons of times and the interpolation need
  // finite numbers.
  return parseReal(number, value) && std::isfinite(value);
}

// Days since 1970-01-01 of a civil date (the proleptic Gregorian calendar).
long daysFromCivil(long y, long m, long d) {
  // The year is taken to begin in March, so that a leap day comes at its very end; January and
  // February belong to the year before.
  y -= m <= 2;
  const long era = (y >= 0 ? y : y - 399) / 400;
  const long yearOfEra = y - era * 400;
  // Days since 1 March. For 17 May the month counts as 2, (153 * 2 + 2) / 5 = 61 is the length of
  // March and April, and 16 more days make 77.
  const long dayOfYear = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  // 400 years have 146097 days, and the last number makes 1970-01-01 day 0. 2024-05-17 has era 5
  // and day 8843 of it: 730485 + 8843 - 719468 = 19860.
  return era * 146097 + dayOfEra - 719468;
}

// 2024-05-17 or 17.05.2024 (17.05.24).
bool parseDate(std::string_view text, long& day) {
  text = trimmed(text);
  long parts[3];
  // A '-' anywhere means year first; without one the text is read as day, month, year.
  const char mark = text.find('-') != std::string_view::npos ? '-' : '.';
  for (int i = 0; i < 3; ++i) {
    const auto end = i < 2 ? text.find(mark) : text.size();
    if (end == std::string_view::npos || !parseNumber(text.substr(0, end), 0, 9999, parts[i])) return false;
    text.remove_prefix(i < 2 ? end + 1 : end);
  }
  long y = parts[0], m = parts[1], d = parts[2];
  if (mark == '.') {
    // A year below 100 counts from 2000, so 24 is 2024; with dashes the year stays as written.
    y = parts[2] < 100 ? 2000 + parts[2] : parts[2];
    d = parts[0];
  }
  if (m < 1 || m > 12 || d < 1 || d > 31) return false;
  day = daysFromCivil(y, m, d);
  return true;
}

// hh:mm:ss, the seconds perhaps with decimals.
bool parseClock(std::string_view text, char decimalMark, double& seconds) {
  double parts[3];
  for (int i = 0; i < 3; ++i) {
    const auto colon = text.find(':');
    // The first two parts must have a colon after them and the third none, so "12:30" and
    // "1:2:3:4" are both refused.
    if ((i < 2) != (colon != std::string_view::npos)) return false;
    const std::string_view part = text.substr(0, colon);
    long whole;
    if (i < 2 ? !parseNumber(part, 0, 99, whole) : !parseDecimal(part, decimalMark, parts[i])) return false;
    if (i < 2) parts[i] = static_cast<double>(whole);
    if (i < 2) text.remove_prefix(colon + 1);
  }
  // Hours are not held below 24: 25:00:00 gives 90000 s.
  if (parts[1] >= 60 || parts[2] < 0 || parts[2] >= 60) return false;
  seconds = parts[0] * 3600 + parts[1] * 60 + parts[2];
  return true;
}

// A time of day, a date before it where one stands there ("2024-05-17 23:59:59.5",
// "2024-05-17T23:59:59Z").
bool parseTimeOfDay(std::string_view text, char decimalMark, double& seconds, std::optional<long>& day) {
  text = trimmed(text);
  if (text.ends_with('Z')) text.remove_suffix(1);
  // The text is trimmed already, so a space found here stands between date and clock. Without a
  // date `day` is left untouched, and the caller tells the two cases apart by that.
  const auto split = text.find_first_of(" T");
  if (split != std::string_view::npos) {
    long date;
    if (!parseDate(text.substr(0, split), date)) return false;
    day = date;
    text = trimmed(text.substr(split + 1));
  }
  return parseClock(text, decimalMark, seconds);
}

std::string number(double value) {
  char text[32];
  // Six significant digits, for messages only: a difference of 0.30000000000000004 is told as 0.3.
  std::snprintf(text, sizeof text, "%.6g", value);
  return text;
}

// Holds the state of one reading: the table of gaps beside the samples and the count of days,
// carried from row to row. An object therefore serves a single call of read. It keeps references
// to the file name, the mapping and both problem lists, which must outlive it.
class SampleReader {
 public:
  SampleReader(const std::string& file, const Mapping& mapping, char decimalMark, Problems& problems,
               Problems& warnings)
      : file_(file), m_(mapping), decimalMark_(decimalMark), problems_(problems), warnings_(warnings) {}

  bool read(const std::vector<CsvRow>& rows, std::vector<Sample>& samples) {
    bool ok = true;
    const CsvRow* previous = nullptr;
    for (std::size_t r = static_cast<std::size_t>(m_.headerLines); r < rows.size(); ++r) {
      const CsvRow& row = rows[r];
      // The comparison is with the last row that could be read, so of three equal rows in a line
      // both copies go. Fields are compared as text; a row with the same time but other values
      // stays and is refused by follows().
      if (previous && row.fields == previous->fields) {
        warnings_.atLine(file_, row.line, "the same as line " + std::to_string(previous->line) + ": dropped");
        continue;
      }
      Sample s;
      std::vector<bool> gaps(columns(), false);
      if (!sample(row, s, gaps)) {
        ok = false;
        continue;
      }
      // Set before follows(), so that a copy of a row with a bad time is dropped and does not tell
      // the same problem again.
      previous = &row;
      if (!samples.empty() && !follows(samples.back(), s)) {
        ok = false;
        continue;
      }
      // Both lists grow together: missing_[i] must belong to samples[i], as mend relies on it.
      samples.push_back(std::move(s));
      missing_.push_back(std::move(gaps));
    }
    if (samples.empty()) return fail(rows.empty() ? 1 : rows.back().line, "no rows of data");
    // With a row refused, runs of missing values would be measured between the wrong neighbours,
    // so nothing is mended then.
    return ok && mend(samples);
  }

 private:
  bool fail(int line, const std::string& what) {
    problems_.atLine(file_, line, what);
    return false;
  }

  // The columns that may go missing: the quantities, then the message columns.
  std::size_t columns() const { return kQuantities + m_.messages.size(); }
  const Column& columnAt(std::size_t c) const {
    return c < kQuantities ? m_.columns[c] : m_.messages[c - kQuantities].column;
  }
  std::string columnName(std::size_t c) const {
    const std::string name = c < kQuantities ? kQuantityNames[c] : m_.messages[c - kQuantities].flag ? "flag" : "event";
    return name + " (column " + std::to_string(columnAt(c).index + 1) + ")";
  }

  bool sample(const CsvRow& row, Sample& s, std::vector<bool>& gaps) {
    s.line = row.line;
    s.texts.resize(m_.messages.size());
    s.flags.resize(m_.messages.size());
    // A row that ends before the column gives an empty field, the same as a missing value. The
    // cast makes a negative index huge, so that gives an empty field too.
    auto field = [&](const Column& c) -> std::string_view {
      return static_cast<std::size_t>(c.index) < row.fields.size() ? std::string_view(row.fields[c.index]) : "";
    };
    bool ok = true;
    for (int q = 0; q < kQuantities; ++q) {
      const Column& c = m_.columns[q];
      // The date is read together with the time, in time().
      if (!c.given() || q == Date) continue;
      const std::string_view text = field(c);
      if (missing(text)) {
        if (q == Time) ok = fail(row.line, "no " + columnName(q) + ": a row needs its time");
        // The value stays 0 until mendRun fills it, so it means nothing before mend has run.
        gaps[q] = true;
        continue;
      }
      if (q == Time) {
        ok &= time(row.line, text, field(m_.columns[Date]), s);
        continue;
      }
      double value;
      if (!parseDecimal(text, decimalMark_, value)) {
        ok = fail(row.line, columnName(q) + " \"" + std::string(text) + "\" is not a number");
        continue;
      }
      s.values[q] = value * c.factor;
    }
    for (std::size_t i = 0; i < m_.messages.size(); ++i) {
      const MessageColumn& m = m_.messages[i];
      const std::string_view text = trimmed(field(m.column));
      // An event's empty text is no gap: it stays empty, as an event belongs to its own row and
      // must not be carried into others.
      if (!m.flag) {
        if (!toFileText(std::string(text), s.texts[i]))
          ok = fail(row.line, columnName(kQuantities + i) + ": " + characterOutsideCp866(std::string(text)));
        else if (s.texts[i].find(incident::kTerminator) != std::string::npos)
          ok = fail(row.line, columnName(kQuantities + i) + ": '@' cannot stand in a message");
        continue;
      }
      // An empty flag is a gap and not "off", so that mendRun can carry the earlier state on.
      if (missing(text)) {
        gaps[kQuantities + i] = true;
      } else if (text == "1" || equalsIgnoringCase(text, "on") || equalsIgnoringCase(text, "true")) {
        s.flags[i] = true;
      } else if (!(text == "0" || equalsIgnoringCase(text, "off") || equalsIgnoringCase(text, "false"))) {
        ok = fail(row.line, columnName(kQuantities + i) + " \"" + std::string(text) + "\" is not 0 or 1, OFF or ON");
      }
    }
    return ok;
  }

  // The time in seconds from the start of the first row's day: the date where the file
  // gives one, else a time of day that runs back by more than half a day has passed midnight.
  bool time(int line, std::string_view text, std::string_view dateText, Sample& s) {
    s.timeText = std::string(trimmed(text));
    // Plain seconds are kept as they stand, with no shift to the first row and no care for
    // midnight.
    if (!m_.hms) {
      if (!parseDecimal(text, decimalMark_, s.time) || s.time < 0)
        return fail(line, columnName(Time) + " \"" + s.timeText + "\" is not seconds");
      return true;
    }
    std::optional<long> day;
    double seconds;
    if (!parseTimeOfDay(text, decimalMark_, seconds, day))
      return fail(line, columnName(Time) + " \"" + s.timeText + "\" is not a time hh:mm:ss");
    // A date column overrules a date written in the time field.
    if (m_.columns[Date].given()) {
      long date;
      if (!parseDate(dateText, date))
        return fail(line, columnName(Date) + " \"" + std::string(trimmed(dateText)) +
                              "\" is not a date YYYY-MM-DD or DD.MM.YYYY");
      day = date;
    }
    if (day) {
      // The first date read becomes day 0. If that is 17 May, 00:00:00.5 on 18 May gives 1 * 86400
      // + 0.5 = 86400.5 s.
      if (!firstDay_) firstDay_ = *day;
      s.time = static_cast<double>(*day - *firstDay_) * kDay + seconds;
    } else {
      // 23:59:59 (86399) and then 00:00:01 (1): 1 is below 86399 - 43200, so a day has passed and
      // the time is 86401. A small step back, 12:00:05 to 12:00:04, adds no day and is left for
      // follows() to refuse.
      if (lastTimeOfDay_ && seconds < *lastTimeOfDay_ - kDay / 2) ++daysPassed_;
      lastTimeOfDay_ = seconds;
      s.time = daysPassed_ * kDay + seconds;
    }
    return true;
  }

  bool follows(const Sample& before, const Sample& s) {
    // Equal times are refused as well: mendRun divides by the difference of two sample times,
    // which must never be 0.
    if (s.time <= before.time)
      return fail(s.line, "time " + s.timeText + " does not come after " + before.timeText + " of line " +
                              std::to_string(before.line));
    if (s.time - before.time > m_.maxGap)
      return fail(s.line, "a gap of " + number(s.time - before.time) + " s from " + before.timeText + " (line " +
                              std::to_string(before.line) + ") to " + s.timeText + ", more than maxgap " +
                              number(m_.maxGap) + " s");
    return true;
  }

  // Each run of missing values of a column, between the samples that have one.
  bool mend(std::vector<Sample>& samples) {
    bool ok = true;
    for (std::size_t c = 0; c < columns(); ++c) {
      // A kept row has its time, since sample() refuses one without it, and dates are never marked
      // as gaps.
      if (!columnAt(c).given() || c == Time || c == Date) continue;
      for (std::size_t i = 0; i < samples.size();) {
        if (!missing_[i][c]) {
          ++i;
          continue;
        }
        std::size_t end = i;
        while (end < samples.size() && missing_[end][c]) ++end;
        ok &= mendRun(samples, c, i, end);
        i = end;
      }
    }
    return ok;
  }

  // Fills the samples from `first` up to but not including `end`, a run without a value in column
  // c, and tells how in one warning for the whole run.
  bool mendRun(std::vector<Sample>& samples, std::size_t c, std::size_t first, std::size_t end) {
    const bool before = first > 0, after = end < samples.size();
    const std::string lines = end - first == 1 ? "" : " up to line " + std::to_string(samples[end - 1].line);
    const std::string what = columnName(c) + " is missing" + lines;
    if (!before && !after) return fail(samples[first].line, columnName(c) + " has no value in any row");
    // The stretch reaches from the last value to the next, not just over the empty rows: values at
    // 10 s and 13 s with two rows empty between them make 3 s. At either end of the recording it
    // stops at the outermost empty row.
    const double from = before ? samples[first - 1].time : samples[first].time;
    const double to = after ? samples[end].time : samples[end - 1].time;
    if (to - from > m_.maxGap)
      return fail(samples[first].line,
                  what + ": " + number(to - from) + " s without it, more than maxgap " + number(m_.maxGap) + " s");
    const bool flag = c >= kQuantities;
    std::string how;
    // A flag has no state between off and on, so it is never interpolated. The value before the
    // run is preferred; a run at the very start takes the first value after it.
    if (flag || !before || !after) {
      const Sample& source = before ? samples[first - 1] : samples[end];
      how = flag ? "the state of line " : "the value of line ";
      how += std::to_string(source.line) + " is kept";
      for (std::size_t i = first; i < end; ++i) {
        if (flag)
          samples[i].flags[c - kQuantities] = source.flags[c - kQuantities];
        else
          samples[i].values[c] = source.values[c];
      }
    } else {
      const Sample& a = samples[first - 1];
      const Sample& b = samples[end];
      how = "interpolated between lines " + std::to_string(a.line) + " and " + std::to_string(b.line);
      // Weighted by time and not by row: with 100 at 10 s and 120 at 14 s, a row at 11 s gets 100
      // + 1 / 4 * 20 = 105.
      for (std::size_t i = first; i < end; ++i)
        samples[i].values[c] =
            a.values[c] + (samples[i].time - a.time) / (b.time - a.time) * (b.values[c] - a.values[c]);
    }
    warnings_.atLine(file_, samples[first].line, what + ": " + how);
    return true;
  }

  const std::string& file_;
  const Mapping& m_;
  char decimalMark_;
  Problems& problems_;
  Problems& warnings_;
  std::vector<std::vector<bool>> missing_;  // per sample, per column
  std::optional<long> firstDay_;
  // The clock of the last undated row without the days already added, so that it can be compared
  // with the next row's clock.
  std::optional<double> lastTimeOfDay_;
  int daysPassed_ = 0;
};

}  // namespace

bool readSamples(const std::string& file, const Mapping& mapping, char decimalMark, const std::vector<CsvRow>& rows,
                 std::vector<Sample>& samples, Problems& problems, Problems& warnings) {
  samples.clear();
  // A new reader for each call, so that no day count carries over from another file.
  return SampleReader(file, mapping, decimalMark, problems, warnings).read(rows, samples);
}

char detectDecimalMark(const Mapping& mapping, char separator, const std::vector<CsvRow>& rows) {
  if (separator == ',') return '.';
  for (std::size_t r = static_cast<std::size_t>(mapping.headerLines); r < rows.size(); ++r)
    for (int q = 0; q < kQuantities; ++q) {
      // Message columns are not looked at, and the date is passed over, since a comma there says
      // nothing about numbers. The first comma found decides for the whole file, and parseDecimal
      // then refuses numbers with a point.
      const Column& c = mapping.columns[q];
      if (c.given() && q != Date && static_cast<std::size_t>(c.index) < rows[r].fields.size() &&
          rows[r].fields[c.index].find(',') != std::string::npos)
        return ',';
    }
  return '.';
}

}  // namespace tevkit::recorder
