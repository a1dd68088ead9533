#include "import/recorder_import.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <optional>

#include "common/source_text.h"
#include "import/recorder_csv.h"
#include "platform/machine/dos.h"
#include "platform/text/cp866.h"

namespace tevkit::recorder {
namespace {

constexpr int kHeadingWord = incident::frame_word::kFirstUnused;
constexpr int kDefaultLayout[20] = {248, 40, 387, 195, 248, 238, 387, 95,  5,   17,
                                    239, 74, 5,   93,  239, 72,  5,   167, 239, 68};
constexpr const char* kLayoutKeys[] = {"pane1", "pane2", "message1", "message2", "message3"};
constexpr double kEarthRadiusKm = 6371.0;
constexpr double kPi = 3.14159265358979323846;

enum Quantity { Time, Altitude, Airspeed, VerticalSpeed, Latitude, Longitude, Distance, Heading, Event, kQuantities };
constexpr const char* kQuantityNames[kQuantities] = {"time",      "altitude", "airspeed", "vspeed", "latitude",
                                                     "longitude", "distance", "heading",  "event"};

// The units a column may come in, and the factor to the programs' unit (m, km/h, m/s, km).
struct Unit {
  Quantity quantity;
  const char* name;
  double factor;
};
constexpr Unit kUnits[] = {
    {Altitude, "m", 1},      {Altitude, "ft", 0.3048},  {Airspeed, "km/h", 1},
    {Airspeed, "kt", 1.852}, {VerticalSpeed, "m/s", 1}, {VerticalSpeed, "ft/min", 0.00508},
    {Distance, "km", 1},     {Distance, "m", 0.001},    {Distance, "nm", 1.852},
};

struct Column {
  int index = -1;  // from 0
  int line = 0;    // of the mapping
  double factor = 1;
  bool hms = false;  // a time as hh:mm:ss
};

struct Range {
  double from = 0, to = 0;
  bool given = false;
};

struct Mapping {
  std::string name, title;
  char separator = ',';
  int headerLines = 1;
  double step = 1, maxGap = 0;
  int eventWindow = 3;
  int drum = 760;
  Column columns[kQuantities];
  double north = 0, south = 0, west = 0, east = 0;
  bool mapGiven = false;
  Range profileDistance, profileAltitude;
  int layout[20];
};

class MappingParser {
 public:
  MappingParser(const std::string& file, Mapping& mapping, Problems& problems)
      : file_(file), m_(mapping), problems_(problems) {
    std::copy(std::begin(kDefaultLayout), std::end(kDefaultLayout), m_.layout);
  }

  bool parse(std::string_view text) {
    std::vector<SourceLine> lines;
    if (!readSource(file_, text, lines, problems_)) return false;
    if (!startsAs(file_, lines, "import", "a mapping", problems_)) return false;
    bool ok = true;
    for (std::size_t i = 1; i < lines.size(); ++i) ok &= item(lines[i]);
    const SourceLine& last = lines.back();
    if (m_.columns[Time].index < 0) ok = fail(last, "no time column: time N hms or time N seconds");
    for (const Quantity q : {Altitude, Airspeed, VerticalSpeed})
      if (m_.columns[q].index < 0) ok = fail(last, std::string("no ") + kQuantityNames[q] + " column");
    const bool geographic = m_.columns[Latitude].index >= 0 && m_.columns[Longitude].index >= 0;
    if (!geographic && m_.columns[Distance].index < 0)
      ok = fail(last, "neither latitude and longitude nor distance columns: the tracks need one of them");
    if (geographic && !m_.mapGiven)
      ok = fail(last, "latitude and longitude need the map's bounds: map north= south= west= east=");
    if (!m_.profileDistance.given || !m_.profileAltitude.given)
      ok = fail(last, "no profile scales: profile distance=FROM..TO altitude=FROM..TO");
    if (m_.name.empty()) ok = fail(last, "no name: the incident's library is NAME.pdf");
    if (m_.maxGap == 0) m_.maxGap = 2 * m_.step;
    return ok;
  }

 private:
  bool fail(const SourceLine& line, const std::string& what) {
    problems_.atLine(file_, line.number, what);
    return false;
  }

  bool number(const SourceLine& line, std::string_view token, double& value) {
    if (parseReal(token, value) && std::isfinite(value)) return true;
    return fail(line, "not a number: " + std::string(token));
  }

  bool range(const SourceLine& line, std::string_view value, Range& range) {
    const auto dots = value.find("..");
    if (dots == std::string_view::npos || !number(line, value.substr(0, dots), range.from) ||
        !number(line, value.substr(dots + 2), range.to) || range.from == range.to)
      return fail(line, "a scale is FROM..TO, two different numbers");
    range.given = true;
    return true;
  }

  bool item(const SourceLine& line) {
    const auto& t = line.tokens;
    const std::string& key = t[0].text;
    // Every line says one thing once: a second one would silently win over the first.
    if (const auto [first, isNew] = firstLines_.emplace(key, line.number); !isNew)
      return fail(line, key + " is given twice, first at line " + std::to_string(first->second));
    for (int q = 0; q < kQuantities; ++q)
      if (key == kQuantityNames[q]) return column(line, static_cast<Quantity>(q));
    for (int r = 0; r < 5; ++r) {
      if (key != kLayoutKeys[r]) continue;
      long value;
      if (t.size() != 5) return fail(line, key + " takes x, y, width and height");
      for (int k = 0; k < 4; ++k) {
        if (!parseNumber(t[1 + k].text, -32768, 32767, value))
          return fail(line, "not a 16-bit number: " + t[1 + k].text);
        m_.layout[4 * r + k] = static_cast<int>(value);
      }
      return true;
    }
    if ((key == "name" || key == "title") && t.size() == 2 && t[1].quoted) {
      std::string& into = key == "name" ? m_.name : m_.title;
      if (!toFileText(t[1].text, into)) return fail(line, "characters outside code page 866");
      if (key == "name" && !dos::isShortName(into + ".pdf"))
        return fail(line,
                    "name \"" + t[1].text + "\" does not make the library's DOS name NAME.pdf: at most 8 characters");
      if (key == "title" && into.size() >= incident::kInfoStrBytes)
        return fail(line, "title is longer than " + std::to_string(incident::kInfoStrBytes - 1) + " characters");
      return true;
    }
    long value;
    if (key == "separator" && t.size() == 2 && t[1].text.size() == 1) {
      m_.separator = t[1].text[0];
      return true;
    }
    if (key == "header" && t.size() == 2 && parseNumber(t[1].text, 0, 100, value)) {
      m_.headerLines = static_cast<int>(value);
      return true;
    }
    if (key == "events" && t.size() == 2 && parseNumber(t[1].text, 1, 3, value)) {
      m_.eventWindow = static_cast<int>(value);
      return true;
    }
    if (key == "drum" && t.size() == 2 && parseNumber(t[1].text, 0, 999, value)) {
      m_.drum = static_cast<int>(value);
      return true;
    }
    if ((key == "step" || key == "maxgap") && t.size() == 2) {
      double seconds;
      if (!number(line, t[1].text, seconds)) return false;
      if (seconds < 0.1 || seconds > 3600) return fail(line, key + " is 0.1 to 3600 seconds");
      (key == "step" ? m_.step : m_.maxGap) = seconds;
      return true;
    }
    if (key == "map" && t.size() == 5) return map(line);
    if (key == "profile" && t.size() == 3) {
      bool ok = true;
      for (std::size_t i = 1; i < 3; ++i) {
        std::string_view k, v;
        if (!splitKey(t[i].text, k, v) || (k != "distance" && k != "altitude"))
          return fail(line, "profile distance=FROM..TO altitude=FROM..TO");
        ok &= range(line, v, k == "distance" ? m_.profileDistance : m_.profileAltitude);
      }
      return ok;
    }
    return fail(line, "unknown mapping line " + key);
  }

  bool column(const SourceLine& line, Quantity q) {
    const auto& t = line.tokens;
    long index;
    if (t.size() < 2 || t.size() > 3 || !parseNumber(t[1].text, 1, 1000, index))
      return fail(line, t[0].text + " takes its column number (from 1) and, where it has one, its unit");
    Column& c = m_.columns[q];
    c.index = static_cast<int>(index - 1);
    c.line = line.number;
    if (q == Time) {
      if (t.size() != 3 || (t[2].text != "hms" && t[2].text != "seconds"))
        return fail(line, "time N hms (hh:mm:ss) or time N seconds");
      c.hms = t[2].text == "hms";
      return true;
    }
    bool hasUnits = false;
    for (const Unit& u : kUnits) hasUnits |= u.quantity == q;
    if (!hasUnits) return t.size() == 2 || fail(line, t[0].text + " takes no unit");
    if (t.size() != 3) return fail(line, t[0].text + " needs its unit");
    for (const Unit& u : kUnits)
      if (u.quantity == q && t[2].text == u.name) {
        c.factor = u.factor;
        return true;
      }
    std::string units;
    for (const Unit& u : kUnits)
      if (u.quantity == q) units += std::string(units.empty() ? "" : ", ") + u.name;
    return fail(line, "unit " + t[2].text + " of " + t[0].text + " is not one of " + units);
  }

  bool map(const SourceLine& line) {
    std::map<std::string, double*> bounds = {
        {"north", &m_.north}, {"south", &m_.south}, {"west", &m_.west}, {"east", &m_.east}};
    for (std::size_t i = 1; i < line.tokens.size(); ++i) {
      std::string_view k, v;
      const auto it = splitKey(line.tokens[i].text, k, v) ? bounds.find(std::string(k)) : bounds.end();
      if (it == bounds.end() || !number(line, v, *it->second))
        return fail(line, "map north=LAT south=LAT west=LON east=LON");
      bounds.erase(it);
    }
    if (m_.north <= m_.south || m_.east <= m_.west)
      return fail(line, "the map's north lies above its south, its east right of its west");
    m_.mapGiven = true;
    return true;
  }

  const std::string& file_;
  Mapping& m_;
  Problems& problems_;
  std::map<std::string, int> firstLines_;  // of each key given
};

// A column past the last of the CSV's column names is a slip of the mapping, not a gap in
// every row of the recording.
bool columnsNamed(const std::string& mappingFile, const Mapping& m, const std::vector<CsvRow>& rows,
                  Problems& problems) {
  if (m.headerLines < 1 || rows.size() < static_cast<std::size_t>(m.headerLines)) return true;
  const std::size_t named = rows[static_cast<std::size_t>(m.headerLines) - 1].fields.size();
  bool ok = true;
  for (int q = 0; q < kQuantities; ++q) {
    const Column& c = m.columns[q];
    if (c.index < 0 || static_cast<std::size_t>(c.index) < named) continue;
    problems.atLine(mappingFile, c.line,
                    std::string(kQuantityNames[q]) + " is column " + std::to_string(c.index + 1) +
                        ", but the CSV names " + std::to_string(named) + " columns");
    ok = false;
  }
  return ok;
}

// One CSV row, converted to the programs' units.
struct Sample {
  int line = 0;
  double time = 0;  // seconds
  double values[kQuantities] = {};
  std::string event;  // code page 866
};

bool parseTime(std::string_view text, bool hms, double& seconds) {
  if (!hms) return parseReal(text, seconds) && std::isfinite(seconds) && seconds >= 0;
  double parts[3];
  for (int i = 0; i < 3; ++i) {
    const auto colon = text.find(':');
    if ((i < 2) != (colon != std::string_view::npos)) return false;
    if (!parseReal(text.substr(0, colon), parts[i]) || parts[i] < 0) return false;
    if (i < 2) text.remove_prefix(colon + 1);
  }
  if (parts[1] >= 60 || parts[2] >= 60) return false;
  seconds = parts[0] * 3600 + parts[1] * 60 + parts[2];
  return true;
}

double greatCircleKm(double lat1, double lon1, double lat2, double lon2) {
  const double p1 = lat1 * kPi / 180, p2 = lat2 * kPi / 180;
  const double dp = p2 - p1, dl = (lon2 - lon1) * kPi / 180;
  const double a =
      std::sin(dp / 2) * std::sin(dp / 2) + std::cos(p1) * std::cos(p2) * std::sin(dl / 2) * std::sin(dl / 2);
  return 2 * kEarthRadiusKm * std::asin(std::min(1.0, std::sqrt(a)));
}

class Importer {
 public:
  Importer(const std::string& file, const Mapping& mapping, Problems& problems)
      : file_(file), m_(mapping), problems_(problems) {}

  bool samples(const std::vector<CsvRow>& rows, std::vector<Sample>& out) {
    bool ok = true;
    for (std::size_t r = static_cast<std::size_t>(m_.headerLines); r < rows.size(); ++r) {
      Sample s;
      if (sample(rows[r], s)) {
        if (!out.empty() && s.time <= out.back().time) {
          ok = fail(s.line, "time " + seconds(s.time) + " does not come after the line before");
          continue;
        }
        if (!out.empty() && s.time - out.back().time > m_.maxGap)
          ok = fail(s.line, "a gap of " + seconds(s.time - out.back().time) + " after line " +
                                std::to_string(out.back().line) + ", more than maxgap " + seconds(m_.maxGap));
        out.push_back(std::move(s));
      } else {
        ok = false;
      }
    }
    if (out.empty()) ok = fail(rows.empty() ? 1 : rows.back().line, "no rows of data");
    return ok;
  }

  // Distance along the track from the positions, where the CSV gives no distance.
  void distances(std::vector<Sample>& samples) {
    if (m_.columns[Distance].index >= 0) return;
    double along = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
      if (i > 0)
        along += greatCircleKm(samples[i - 1].values[Latitude], samples[i - 1].values[Longitude],
                               samples[i].values[Latitude], samples[i].values[Longitude]);
      samples[i].values[Distance] = along;
    }
  }

  // Every value where the instruments and the panes can show it, at its CSV line.
  bool ranges(const std::vector<Sample>& samples) {
    bool ok = true;
    const auto& d = m_.profileDistance;
    const auto& a = m_.profileAltitude;
    for (const Sample& s : samples) {
      const double* v = s.values;
      auto out = [&](const std::string& what) { ok = fail(s.line, what); };
      // What the instruments and the file can show (the checks tell the same for any incident).
      if (v[VerticalSpeed] < incident::kMinVerticalSpeed || v[VerticalSpeed] > incident::kMaxVerticalSpeed)
        out("vertical speed " + number(v[VerticalSpeed]) + " m/s is outside the variometer's " +
            range(incident::kMinVerticalSpeed, incident::kMaxVerticalSpeed));
      if (v[Airspeed] < 0 || v[Airspeed] > incident::kMaxAirspeed)
        out("airspeed " + number(v[Airspeed]) + " km/h is outside the dial's " + range(0, incident::kMaxAirspeed));
      if (v[Altitude] < 0 || v[Altitude] > incident::kMaxAltitude)
        out("altitude " + number(v[Altitude]) + " m is outside " + range(0, incident::kMaxAltitude));
      if (m_.columns[Latitude].index >= 0 &&
          (v[Latitude] > m_.north || v[Latitude] < m_.south || v[Longitude] < m_.west || v[Longitude] > m_.east))
        out("position " + number(v[Latitude]) + ", " + number(v[Longitude]) + " lies outside the map");
      if (v[Distance] < std::min(d.from, d.to) || v[Distance] > std::max(d.from, d.to))
        out("distance " + number(v[Distance]) + " km lies outside the profile's " + number(d.from) + ".." +
            number(d.to));
      if (v[Altitude] < std::min(a.from, a.to) || v[Altitude] > std::max(a.from, a.to))
        out("altitude " + number(v[Altitude]) + " m lies outside the profile's " + number(a.from) + ".." +
            number(a.to));
    }
    return ok;
  }

  bool frames(const std::vector<Sample>& samples, incident::Incident& incident) {
    const double start = samples.front().time, end = samples.back().time;
    const double count = std::floor((end - start) / m_.step + 1e-9) + 1;
    if (count > incident::kMaxRecords)
      return fail(samples.back().line, std::to_string(static_cast<long>(count)) + " data frames at a step of " +
                                           seconds(m_.step) + ", more than the " +
                                           std::to_string(incident::kMaxRecords) +
                                           " records an incident holds: choose a larger step");
    std::size_t at = 0;     // the sample at or before the frame's time
    std::size_t event = 0;  // the next event not yet shown
    for (int f = 0; f < static_cast<int>(count); ++f) {
      const double t = start + f * m_.step;
      while (at + 1 < samples.size() && samples[at + 1].time <= t) ++at;
      const Sample& a = samples[at];
      const Sample& b = samples[std::min(at + 1, samples.size() - 1)];
      const double k = b.time > a.time ? (t - a.time) / (b.time - a.time) : 0;
      auto value = [&](Quantity q) { return a.values[q] + k * (b.values[q] - a.values[q]); };
      namespace word = incident::frame_word;
      namespace instrument = incident::record_word;
      incident::Record r;
      r.w[instrument::kKind] = 1;
      if (m_.columns[Latitude].index >= 0) {
        r.w[word::kTrack1X] = pixel((value(Longitude) - m_.west) / (m_.east - m_.west), m_.layout[2]);
        r.w[word::kTrack1Y] = pixel((m_.north - value(Latitude)) / (m_.north - m_.south), m_.layout[3]);
      }
      const auto& d = m_.profileDistance;
      const auto& h = m_.profileAltitude;
      r.w[word::kTrack2X] = pixel((value(Distance) - d.from) / (d.to - d.from), m_.layout[6]);
      r.w[word::kTrack2Y] = pixel((h.to - value(Altitude)) / (h.to - h.from), m_.layout[7]);
      r.w[instrument::kVerticalSpeed] = static_cast<std::int16_t>(std::lround(value(VerticalSpeed)));
      r.w[instrument::kAirspeed] = static_cast<std::int16_t>(std::lround(value(Airspeed)));
      r.w[instrument::kAltitude] = static_cast<std::int16_t>(std::lround(value(Altitude)));
      r.w[instrument::kDrum] = static_cast<std::int16_t>(m_.drum);
      if (m_.columns[Heading].index >= 0) r.w[kHeadingWord] = static_cast<std::int16_t>(std::lround(value(Heading)));
      clocks(r, t, t - start);
      std::string& message = r.str[m_.eventWindow - 1];
      for (; event < samples.size() && samples[event].time <= t + 1e-9; ++event) {
        if (samples[event].event.empty()) continue;
        if (!message.empty()) message += "; ";
        message += samples[event].event;
      }
      incident.records.push_back(std::move(r));
    }
    return true;
  }

 private:
  bool fail(int line, const std::string& what) {
    problems_.atLine(file_, line, what);
    return false;
  }

  static std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", value);
    return text;
  }
  static std::string range(int from, int to) { return std::to_string(from) + " to " + std::to_string(to); }
  static std::string seconds(double value) { return number(value) + " s"; }

  // A place across a pane of `size` pixels: 1 to size - 2, since a point at 0 is not plotted.
  static std::int16_t pixel(double fraction, int size) {
    return static_cast<std::int16_t>(1 + std::lround(fraction * std::max(0, size - 3)));
  }

  // Clock 1 the time of day, clock 2 the time since the first frame.
  static void clocks(incident::Record& r, double timeOfDay, double elapsed) {
    const long day = std::lround(timeOfDay) % 86400, run = std::lround(elapsed) % 86400;
    for (int clock = 0; clock < 2; ++clock) {
      const int t = static_cast<int>(clock == 0 ? day : run);
      incident::setClock(r.w, clock, {t / 3600, t / 60 % 60, t % 60});
    }
  }

  bool sample(const CsvRow& row, Sample& s) {
    s.line = row.line;
    bool ok = true;
    for (int q = 0; q < kQuantities; ++q) {
      const Column& c = m_.columns[q];
      if (c.index < 0) continue;
      const std::string name = std::string(kQuantityNames[q]) + " (column " + std::to_string(c.index + 1) + ")";
      if (c.index >= static_cast<int>(row.fields.size()) || row.fields[c.index].empty()) {
        if (q == Event) continue;
        ok = fail(row.line, "no " + name + ": a gap in the recording");
        continue;
      }
      const std::string& field = row.fields[c.index];
      if (q == Event) {
        if (!toFileText(field, s.event)) ok = fail(row.line, "the event text has characters outside code page 866");
        if (s.event.find(incident::kTerminator) != std::string::npos)
          ok = fail(row.line, "'@' cannot stand in an event text");
        continue;
      }
      double value;
      if (q == Time ? !parseTime(field, c.hms, value) : !(parseReal(field, value) && std::isfinite(value))) {
        ok = fail(row.line, name + " \"" + field + "\" is not " +
                                (q == Time ? (c.hms ? "a time hh:mm:ss" : "seconds") : "a number"));
        continue;
      }
      if (q == Time)
        s.time = value;
      else
        s.values[q] = value * c.factor;
    }
    return ok;
  }

  const std::string& file_;
  const Mapping& m_;
  Problems& problems_;
};

}  // namespace

bool importRecording(const std::string& csvFile, std::string_view csv, const std::string& mappingFile,
                     std::string_view mappingText, incident::Incident& incident, Problems& problems) {
  incident = incident::Incident{};
  Mapping mapping;
  if (!MappingParser(mappingFile, mapping, problems).parse(mappingText)) return false;
  std::vector<CsvRow> rows;
  if (!readCsv(csvFile, csv, mapping.separator, rows, problems)) return false;
  if (!columnsNamed(mappingFile, mapping, rows, problems)) return false;
  Importer importer(csvFile, mapping, problems);
  std::vector<Sample> samples;
  if (!importer.samples(rows, samples)) return false;
  importer.distances(samples);
  if (!importer.ranges(samples)) return false;

  incident.name = mapping.name;
  incident.InfoStr = mapping.title;
  static constexpr auto kTimeLabel = text::cp866(u8"Время");
  static constexpr auto kElapsedLabel = text::cp866(u8"От начала");
  incident.Name[14] = std::string(kTimeLabel.view());
  incident.Name[15] = std::string(kElapsedLabel.view());
  for (int i = 0; i < 20; ++i) incident.layout[i] = static_cast<std::int16_t>(mapping.layout[i]);
  return importer.frames(samples, incident);
}

}  // namespace tevkit::recorder
