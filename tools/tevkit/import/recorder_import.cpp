#include "import/recorder_import.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "check/checks.h"
#include "import/mapping.h"
#include "import/pane_pictures.h"
#include "import/recorder_csv.h"
#include "import/recording_text.h"
#include "import/samples.h"
#include "import/standard_atmosphere.h"
#include "platform/text/cp866.h"

namespace tevkit::recorder {
namespace {

constexpr int kHeadingWord = incident::frame_word::kFirstUnused;
constexpr int kStandardPressure = 760;  // mm Hg, the drum of an altimeter set to the standard
constexpr double kEarthRadiusKm = 6371.0;
constexpr double kPi = 3.14159265358979323846;
constexpr std::string_view kJoint = "; ";
// A hot key takes effect once the clip playing has ended: no clip is longer.
constexpr double kLongestClip = 1.5;

std::string number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", value);
  return text;
}

double greatCircleKm(double lat1, double lon1, double lat2, double lon2) {
  const double p1 = lat1 * kPi / 180, p2 = lat2 * kPi / 180;
  const double dp = p2 - p1, dl = (lon2 - lon1) * kPi / 180;
  const double a =
      std::sin(dp / 2) * std::sin(dp / 2) + std::cos(p1) * std::cos(p2) * std::sin(dl / 2) * std::sin(dl / 2);
  return 2 * kEarthRadiusKm * std::asin(std::min(1.0, std::sqrt(a)));
}

// The pressure at an aerodrome's elevation, in the mm Hg of the drums.
int qfeAt(double metres) { return static_cast<int>(std::lround(pressureAtHpa(metres) / kHpaPerMmHg)); }

constexpr std::int16_t kDataFrame = 1;

// The records of a step: with sound, a data frame and as many instrument steps after it as
// keep each record's clip within the longest.
int recordsPerStep(const Mapping& m) { return m.sound ? static_cast<int>(std::ceil(m.step / kLongestClip - 1e-9)) : 1; }

// A message window's text of one frame: the red pieces first, behind the one dot that makes
// window 3 show them red, then the normal ones.
struct WindowText {
  std::string red, normal;
  void add(std::string_view piece, bool isRed) {
    if (isRed && piece.starts_with('.')) piece.remove_prefix(1);
    std::string& into = isRed ? red : normal;
    if (!into.empty()) into += kJoint;
    into += piece;
  }
  std::string text() const {
    if (red.empty()) return normal;
    return "." + red + (normal.empty() ? "" : std::string(kJoint) + normal);
  }
};

class Importer {
 public:
  Importer(const std::string& file, const std::string& mappingFile, const Mapping& mapping, Problems& problems,
           Problems& warnings)
      : file_(file),
        mappingFile_(mappingFile),
        m_(mapping),
        problems_(problems),
        warnings_(warnings),
        drum_(mapping.drum               ? *mapping.drum
              : mapping.heightAboveField ? (mapping.qfe ? *mapping.qfe : qfeAt(*mapping.fieldElevation))
                                         : kStandardPressure) {}

  // Distance along the track from the positions, where the CSV gives no distance.
  void distances(std::vector<Sample>& samples) {
    if (m_.columns[Distance].given()) return;
    double along = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
      if (i > 0)
        along += greatCircleKm(samples[i - 1].values[Latitude], samples[i - 1].values[Longitude],
                               samples[i].values[Latitude], samples[i].values[Longitude]);
      samples[i].values[Distance] = along;
    }
  }

  // The altitude the altimeter shows: above the aerodrome where the mapping asks for it.
  double shownAltitude(const Sample& s) const {
    return s.values[Altitude] - (m_.heightAboveField ? *m_.fieldElevation : 0);
  }

  // Every value where the instruments and the panes can show it, at its CSV line; off the
  // map or the profile, first the bounds that would fit, at the mapping's line. A height
  // below the ground (a recording's noise on the runway, an aerodrome below the sea) is
  // shown as 0, told once for each run of rows.
  bool ranges(const std::vector<Sample>& samples, const MapBounds& fittingMap, const Range& fittingDistance,
              const Range& fittingAltitude) {
    bool ok = true;
    const auto& d = m_.profileDistance;
    const auto& a = m_.profileAltitude;
    auto offMap = [&](const Sample& s) {
      const double* v = s.values;
      return m_.geographic() &&
             (v[Latitude] > m_.north || v[Latitude] < m_.south || v[Longitude] < m_.west || v[Longitude] > m_.east);
    };
    auto offDistance = [&](const Sample& s) {
      return s.values[Distance] < std::min(d.from, d.to) || s.values[Distance] > std::max(d.from, d.to);
    };
    auto offAltitude = [&](const Sample& s) {
      const double plotted = std::max(0.0, shownAltitude(s));
      return plotted < std::min(a.from, a.to) || plotted > std::max(a.from, a.to);
    };
    // First what would fit, so that it is told before the rows.
    char fits[160];
    if (std::any_of(samples.begin(), samples.end(), offMap)) {
      std::snprintf(fits, sizeof fits, "map north=%.4f south=%.4f west=%.4f east=%.4f", fittingMap.north,
                    fittingMap.south, fittingMap.west, fittingMap.east);
      ok = false;
      problems_.atLine(mappingFile_, m_.mapLine, std::string("the track leaves the map; ") + fits + " fits it");
    }
    if (std::any_of(samples.begin(), samples.end(),
                    [&](const Sample& s) { return offDistance(s) || offAltitude(s); })) {
      std::snprintf(fits, sizeof fits, "profile distance=%.2f..%.2f altitude=%.0f..%.0f", fittingDistance.from,
                    fittingDistance.to, fittingAltitude.from, fittingAltitude.to);
      ok = false;
      problems_.atLine(mappingFile_, m_.profileLine, std::string("the track leaves the profile; ") + fits + " fits it");
    }
    const Sample* belowSince = nullptr;
    double lowest = 0;
    auto endBelow = [&](const Sample* last) {
      if (!belowSince) return;
      warnings_.atLine(file_, belowSince->line,
                       std::string(m_.heightAboveField ? "height" : "altitude") + " below 0 (" + number(lowest) +
                           " m at the lowest)" +
                           (last != belowSince ? " up to line " + std::to_string(last->line) : "") +
                           ": the altimeter shows 0");
      belowSince = nullptr;
    };
    for (std::size_t i = 0; i < samples.size(); ++i) {
      const Sample& s = samples[i];
      const double* v = s.values;
      const double altitude = shownAltitude(s);
      auto out = [&](const std::string& what) { ok = fail(s.line, what); };
      // What the instruments and the file can show (the checks tell the same for any incident).
      if (v[VerticalSpeed] < incident::kMinVerticalSpeed || v[VerticalSpeed] > incident::kMaxVerticalSpeed)
        out("vertical speed " + number(v[VerticalSpeed]) + " m/s is outside the variometer's " +
            range(incident::kMinVerticalSpeed, incident::kMaxVerticalSpeed));
      if (v[Airspeed] < 0 || v[Airspeed] > incident::kMaxAirspeed)
        out("airspeed " + number(v[Airspeed]) + " km/h is outside the dial's " + range(0, incident::kMaxAirspeed));
      if (altitude > incident::kMaxAltitude)
        out("altitude " + number(altitude) + " m is above " + std::to_string(incident::kMaxAltitude));
      if (altitude < 0) {
        if (!belowSince) lowest = altitude, belowSince = &s;
        lowest = std::min(lowest, altitude);
      } else {
        endBelow(i > 0 ? &samples[i - 1] : nullptr);
      }
      if (m_.geographic() && (std::abs(v[Latitude]) > 90 || std::abs(v[Longitude]) > 180))
        out("position " + number(v[Latitude]) + ", " + number(v[Longitude]) +
            " is not on the earth: latitude -90 to 90, longitude -180 to 180");
      if (offMap(s)) out("position " + number(v[Latitude]) + ", " + number(v[Longitude]) + " lies outside the map");
      if (offDistance(s))
        out("distance " + number(v[Distance]) + " km lies outside the profile's " + number(d.from) + ".." +
            number(d.to));
      if (offAltitude(s))
        out("altitude " + number(std::max(0.0, altitude)) + " m lies outside the profile's " + number(a.from) + ".." +
            number(a.to));
    }
    endBelow(&samples.back());
    return ok;
  }

  // Data frames at the step; with sound, instrument steps between them where a step is
  // longer than a clip may be, so that each record's clip keeps the hot keys quick.
  bool frames(const std::vector<Sample>& samples, incident::Incident& incident) {
    const double start = samples.front().time, end = samples.back().time;
    const double count = std::floor((end - start) / m_.step + 1e-9) + 1;
    const int parts = recordsPerStep(m_);
    if (count * parts > incident::kMaxRecords)
      return fail(
          samples.back().line,
          std::to_string(static_cast<long>(count)) + " data frames at a step of " + number(m_.step) + " s" +
              (parts > 1 ? " and their instrument steps (a clip lasts at most " + number(kLongestClip) + " s)" : "") +
              ", more than the " + std::to_string(incident::kMaxRecords) +
              " records an incident holds: choose a larger step");
    bool ok = true;
    std::size_t at = 0;     // the sample at or before the record's time
    std::size_t event = 0;  // the next sample whose messages are not yet shown
    for (int f = 0; f < static_cast<int>(count); ++f) {
      const double t = start + f * m_.step;
      namespace word = incident::frame_word;
      incident::Record r = instruments(samples, t, at, kDataFrame);
      const Sample& a = samples[at];
      const Sample& b = samples[std::min(at + 1, samples.size() - 1)];
      const double k = b.time > a.time ? std::clamp((t - a.time) / (b.time - a.time), 0.0, 1.0) : 0;
      auto value = [&](Quantity q) { return a.values[q] + k * (b.values[q] - a.values[q]); };
      if (m_.geographic()) {
        r.w[word::kTrack1X] = pixel((value(Longitude) - m_.west) / (m_.east - m_.west), m_.layout[2]);
        r.w[word::kTrack1Y] = pixel((m_.north - value(Latitude)) / (m_.north - m_.south), m_.layout[3]);
      }
      const auto& d = m_.profileDistance;
      const auto& h = m_.profileAltitude;
      r.w[word::kTrack2X] = pixel((value(Distance) - d.from) / (d.to - d.from), m_.layout[6]);
      r.w[word::kTrack2Y] = pixel((h.to - r.w[incident::record_word::kAltitude]) / (h.to - h.from), m_.layout[7]);
      if (m_.columns[Heading].given()) r.w[kHeadingWord] = static_cast<std::int16_t>(std::lround(value(Heading)));
      clocks(r, t, t - start);
      WindowText windows[incident::kRecordTexts];
      for (; event < samples.size() && samples[event].time <= t + 1e-9; ++event) messages(samples, event, windows);
      for (int w = 0; w < incident::kRecordTexts; ++w) {
        r.str[w] = windows[w].text();
        if (r.str[w].size() >= incident::kRecordTextBytes)
          ok = fail(samples[event - 1].line, "the messages for window " + std::to_string(w + 1) + " of this row make " +
                                                 std::to_string(r.str[w].size()) + " characters, more than " +
                                                 std::to_string(incident::kRecordTextBytes - 1));
      }
      incident.records.push_back(std::move(r));
      for (int p = 1; p < parts; ++p)
        incident.records.push_back(instruments(samples, t + p * m_.step / parts, at, incident::kInstrumentStep));
    }
    return ok;
  }

 private:
  bool fail(int line, const std::string& what) {
    problems_.atLine(file_, line, what);
    return false;
  }

  // A record of the kind with the instruments of time t, between the samples around it;
  // `at` moves on to the sample at or before t.
  incident::Record instruments(const std::vector<Sample>& samples, double t, std::size_t& at, std::int16_t kind) const {
    while (at + 1 < samples.size() && samples[at + 1].time <= t + 1e-9) ++at;
    const Sample& a = samples[at];
    const Sample& b = samples[std::min(at + 1, samples.size() - 1)];
    const double k = b.time > a.time ? std::clamp((t - a.time) / (b.time - a.time), 0.0, 1.0) : 0;
    auto value = [&](Quantity q) { return a.values[q] + k * (b.values[q] - a.values[q]); };
    namespace instrument = incident::record_word;
    incident::Record r;
    r.line = a.line;
    r.w[instrument::kKind] = kind;
    const double altitude = std::max(0.0, shownAltitude(a) + k * (shownAltitude(b) - shownAltitude(a)));
    r.w[instrument::kVerticalSpeed] = static_cast<std::int16_t>(std::lround(value(VerticalSpeed)));
    r.w[instrument::kAirspeed] = static_cast<std::int16_t>(std::lround(value(Airspeed)));
    r.w[instrument::kAltitude] = static_cast<std::int16_t>(std::lround(altitude));
    r.w[instrument::kDrum] = static_cast<std::int16_t>(drum_);
    return r;
  }

  // The events of a sample, and the flags that set or clear at it (a flag set in the first
  // row sets there).
  void messages(const std::vector<Sample>& samples, std::size_t i, WindowText* windows) const {
    for (std::size_t c = 0; c < m_.messages.size(); ++c) {
      const MessageColumn& m = m_.messages[c];
      if (!m.flag) {
        if (!samples[i].texts[c].empty()) windows[m.window].add(samples[i].texts[c], m.red);
        continue;
      }
      const bool now = samples[i].flags[c], before = i > 0 && samples[i - 1].flags[c];
      if (now && !before) windows[m.window].add(m.setText, m.red);
      if (!now && before && !m.clearText.empty()) windows[m.window].add(m.clearText, false);
    }
  }

  // A place across a pane of `size` pixels: 1 to size - 2, since a point at 0 is not plotted.
  static std::int16_t pixel(double fraction, int size) {
    return static_cast<std::int16_t>(1 + std::lround(fraction * std::max(0, size - 3)));
  }

  static std::string range(int from, int to) { return std::to_string(from) + " to " + std::to_string(to); }

  // Clock 1 the time of day, clock 2 the time since the first frame.
  static void clocks(incident::Record& r, double timeOfDay, double elapsed) {
    const long day = std::lround(timeOfDay) % 86400, run = std::lround(elapsed) % 86400;
    for (int clock = 0; clock < 2; ++clock) {
      const int t = static_cast<int>(clock == 0 ? day : run);
      incident::setClock(r.w, clock, {t / 3600, t / 60 % 60, t % 60});
    }
  }

  const std::string& file_;
  const std::string& mappingFile_;
  const Mapping& m_;
  Problems& problems_;
  Problems& warnings_;
  int drum_;  // the pressure set, or the aerodrome's
};

// The bounds that fit the track (and the runway) into the panes.
struct Fitting {
  MapBounds map;
  Range distance, altitude;
};

Fitting fitting(const Mapping& m, const Importer& importer, const std::vector<Sample>& samples) {
  Fitting f;
  std::vector<Position> positions;
  double fromKm = samples.front().values[Distance], toKm = fromKm, lowest = 0, highest = 0;
  for (const Sample& s : samples) {
    positions.push_back({s.values[Latitude], s.values[Longitude]});
    fromKm = std::min(fromKm, s.values[Distance]), toKm = std::max(toKm, s.values[Distance]);
    highest = std::max(highest, importer.shownAltitude(s));
  }
  if (m.runway) {
    constexpr double kKmPerDegree = kEarthRadiusKm * kPi / 180;
    const double h = m.runway->heading * kPi / 180, km = m.runway->length / 1000;
    positions.push_back({m.runway->latitude, m.runway->longitude});
    positions.push_back(
        {m.runway->latitude + std::cos(h) * km / kKmPerDegree,
         m.runway->longitude + std::sin(h) * km / (kKmPerDegree * std::cos(m.runway->latitude * kPi / 180))});
  }
  for (const TerrainPoint& p : m.terrain)
    highest = std::max(highest, p.elevation - (m.heightAboveField ? *m.fieldElevation : 0));
  f.map = fitMap(positions, m.layout[2], m.layout[3]);
  fitProfile(fromKm, toKm, lowest, highest, m.layout[6], m.layout[7], f.distance, f.altitude);
  return f;
}

// A column past the last of the CSV's column names is a slip of the mapping, not a gap in
// every row of the recording.
bool columnsNamed(const std::string& mappingFile, const Mapping& m, const std::vector<CsvRow>& rows,
                  Problems& problems) {
  if (m.headerLines < 1 || rows.size() < static_cast<std::size_t>(m.headerLines)) return true;
  const std::size_t named = rows[static_cast<std::size_t>(m.headerLines) - 1].fields.size();
  bool ok = true;
  auto check = [&](const Column& c, const std::string& name) {
    if (!c.given() || static_cast<std::size_t>(c.index) < named) return;
    problems.atLine(mappingFile, c.line,
                    name + " is column " + std::to_string(c.index + 1) + ", but the CSV names " +
                        std::to_string(named) + " columns");
    ok = false;
  };
  for (int q = 0; q < kQuantities; ++q) check(m.columns[q], kQuantityNames[q]);
  for (const MessageColumn& c : m.messages) check(c.column, c.flag ? "flag" : "event");
  return ok;
}

}  // namespace

bool importRecording(const std::string& csvFile, std::span<const std::uint8_t> csvBytes, const std::string& mappingFile,
                     std::string_view mappingText, Imported& imported, Problems& problems, Problems& warnings) {
  imported = Imported{};
  incident::Incident& incident = imported.incident;
  Mapping mapping;
  if (!parseMapping(mappingFile, mappingText, mapping, problems)) return false;
  RecordingText csv;
  if (!recordingText(csvBytes, csv)) {
    problems.atLine(
        csvFile, 1,
        "neither UTF-8 nor " + (csv.readAs.empty() ? "Windows-1251" : csv.readAs) + ": save the export as UTF-8");
    return false;
  }
  if (!csv.readAs.empty()) warnings.atLine(csvFile, 1, "not UTF-8: read as " + csv.readAs);
  const std::optional<char> sepLine = separatorLine(csv.utf8);
  const char separator = mapping.separator.value_or(sepLine.value_or(detectSeparator(csv.utf8)));
  std::vector<CsvRow> rows;
  if (!readCsv(csvFile, csv.utf8, separator, rows, problems)) return false;
  if (sepLine && !rows.empty() && rows.front().line == 1) rows.erase(rows.begin());
  if (!columnsNamed(mappingFile, mapping, rows, problems)) return false;
  const char decimalMark = mapping.decimalMark.value_or(detectDecimalMark(mapping, separator, rows));
  std::vector<Sample> samples;
  if (!readSamples(csvFile, mapping, decimalMark, rows, samples, problems, warnings)) return false;
  Importer importer(csvFile, mappingFile, mapping, problems, warnings);
  importer.distances(samples);
  const Fitting fits = fitting(mapping, importer, samples);
  if (mapping.geographic() && !mapping.mapGiven) {
    mapping.north = fits.map.north, mapping.south = fits.map.south;
    mapping.west = fits.map.west, mapping.east = fits.map.east;
  }
  if (!mapping.profileDistance.given) {
    mapping.profileDistance = fits.distance;
    mapping.profileAltitude = fits.altitude;
  }
  if (!importer.ranges(samples, fits.map, fits.distance, fits.altitude)) return false;

  incident.name = mapping.name;
  incident.InfoStr = mapping.title;
  static constexpr auto kTimeLabel = text::cp866(u8"Время");
  static constexpr auto kElapsedLabel = text::cp866(u8"От начала");
  incident.Name[14] = std::string(kTimeLabel.view());
  incident.Name[15] = std::string(kElapsedLabel.view());
  for (int i = 0; i < 20; ++i) incident.layout[i] = static_cast<std::int16_t>(mapping.layout[i]);
  if (!importer.frames(samples, incident)) return false;
  // What the replay would refuse or show oddly, at the CSV's lines (the title is the
  // mapping's).
  incident::Incident records = incident;
  records.InfoStr.clear();
  check::checkIncidentValues(csvFile, records, problems, warnings);
  if (!problems.empty()) return false;
  if (mapping.drawPanes) {
    PanePictures& pictures = imported.pictures.emplace();
    if (incident.hasPane1()) pictures.map = drawMap(mapping, mapping.layout[2], mapping.layout[3]);
    if (incident.hasPane2())
      pictures.profile = drawProfile(mapping, mapping.layout[6], mapping.layout[7],
                                     mapping.heightAboveField ? *mapping.fieldElevation : 0);
  }
  if (const auto& sound = mapping.sound) {
    std::optional<std::filesystem::path> recording;
    if (!sound->recording.empty()) recording = std::filesystem::path(mappingFile).parent_path() / sound->recording;
    // One clip a record: a data frame's step shared evenly with its instrument steps.
    if (!cockpitSound(recording, sound->offset, static_cast<int>(incident.records.size()),
                      mapping.step / recordsPerStep(mapping), mappingFile, sound->line, imported.sound.emplace(),
                      problems, warnings))
      return false;
  }
  return true;
}

}  // namespace tevkit::recorder
