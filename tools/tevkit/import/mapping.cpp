/*
 * Parses the mapping source that tells the import how to read a recorder's CSV. parseMapping
 * resets the result and hands the text to a MappingParser, whose parse sends each line to item,
 * and item to the handler of its key. Handlers check one line alone and store what it gives; rules
 * that join several lines, and defaults that depend on other lines, wait until all lines are read,
 * so lines may come in almost any order after the first. A bad line notes its problem and parsing
 * goes on, so one run reports as many as it can.
 */
#include "import/mapping.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>

#include "check/checks.h"
#include "common/source_text.h"
#include "formats/incident.h"
#include "import/standard_atmosphere.h"
#include "platform/machine/dos.h"

namespace tevkit::recorder {
namespace {

// Five rectangles of x, y, width and height, in the order of kLayoutKeys: pane1 starts at 248, 40
// and is 387 by 195.
constexpr int kDefaultLayout[20] = {248, 40, 387, 195, 248, 238, 387, 95,  5,   17,
                                    239, 74, 5,   93,  239, 72,  5,   167, 239, 68};
// The position of a key is its rectangle's number r, which starts at layout[4 * r]; the order must
// match kDefaultLayout.
constexpr const char* kLayoutKeys[] = {"pane1", "pane2", "message1", "message2", "message3"};
constexpr int kDefaultEventWindow = 3;

// The words people write for a unit, and the factor to the programs' unit (m, km/h, m/s, km).
struct Unit {
  Quantity quantity;
  const char* name;
  // Multiplies the column's value: 1000 ft times 0.3048 is 304.8 m.
  double factor;
};
// Names are in lower case because column compares them with the lowered token. "m" stands here
// twice, for altitude and for distance, so a search must match the quantity too. A quantity
// without a row takes no unit.
constexpr Unit kUnits[] = {
    {Altitude, "m", 1},
    {Altitude, "ft", 0.3048},
    {Altitude, "feet", 0.3048},
    {Airspeed, "km/h", 1},
    {Airspeed, "kmh", 1},
    {Airspeed, "kt", 1.852},
    {Airspeed, "kts", 1.852},
    {Airspeed, "knots", 1.852},
    {VerticalSpeed, "m/s", 1},
    {VerticalSpeed, "m/min", 1.0 / 60},
    {VerticalSpeed, "ft/min", 0.00508},
    {VerticalSpeed, "fpm", 0.00508},
    {Distance, "km", 1},
    {Distance, "m", 0.001},
    {Distance, "nm", 1.852},
};

// Changes only A to Z, so the bytes of UTF-8 characters pass through untouched.
std::string lower(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// Keys that a mapping may give more than once: one line a column.
bool repeatable(const std::string& key) { return key == "event" || key == "flag"; }

// Holds references to the file name, the mapping and the problems, which must outlive it. The
// window for events and the altimeter's line are kept here because they matter only until parse
// has applied its defaults.
class MappingParser {
 public:
  // The default layout goes in before any line is read, so a layout line replaces just its own
  // rectangle.
  MappingParser(const std::string& file, Mapping& mapping, Problems& problems)
      : file_(file), m_(mapping), problems_(problems) {
    std::copy(std::begin(kDefaultLayout), std::end(kDefaultLayout), m_.layout);
  }

  // Returns false at once when the text cannot be read as source lines or does not begin with
  // "import"; after that it collects problems to the end.
  bool parse(std::string_view text) {
    std::vector<SourceLine> lines;
    if (!readSource(file_, text, lines, problems_)) return false;
    if (!startsAs(file_, lines, "import", "a mapping", problems_)) return false;
    bool ok = true;
    // The &= still calls item when ok is already false, so later lines get their problems noted
    // too.
    for (std::size_t i = 1; i < lines.size(); ++i) ok &= item(lines[i]);
    // Something left out has no line of its own, so it is reported at the last one.
    const SourceLine& last = lines.back();
    if (!m_.columns[Time].given()) ok = fail(last, "no time column: time N hms or time N seconds");
    if (m_.columns[Date].given() && !m_.hms) ok = fail(last, "a date column goes with a time of day: time N hms");
    for (const Quantity q : {Altitude, Airspeed, VerticalSpeed})
      if (!m_.columns[q].given()) ok = fail(last, std::string("no ") + kQuantityNames[q] + " column");
    if (!m_.geographic() && !m_.columns[Distance].given())
      ok = fail(last, "neither latitude and longitude nor distance columns: the tracks need one of them");
    // Giving only the map or only the profile is not enough: either one missing has both panes
    // drawn.
    m_.drawPanes |= !m_.mapGiven || !m_.profileDistance.given;
    if (m_.name.empty()) ok = fail(last, "no name: the incident's library is NAME.pdf");
    // A given maxgap is at least 0.1, so 0 means none was given. This waits for the end because
    // step may follow: a step of 0.5 s gives a gap of 1 s.
    if (m_.maxGap == 0) m_.maxGap = 2 * m_.step;
    // Without an altimeter line, the altimeter shows height when the aerodrome is known and
    // altitude when it is not.
    if (altimeterLine_ == 0) m_.heightAboveField = m_.fieldElevation.has_value();
    if (m_.heightAboveField && !m_.fieldElevation)
      ok = fail(last, "altimeter height needs the aerodrome: field elevation=M or field qfe=MMHG");
    for (MessageColumn& c : m_.messages) {
      // Must come before the checks below, which need the real window. With "events 2" a column
      // that names no window gets 1, counted from 0.
      if (c.window < 0) c.window = eventWindow_ - 1;
      if (c.red && c.window != 2)
        ok = fail(c.column.line, "red messages stand only in window 3: windows 1 and 2 show every text in blue");
      // Only a flag's texts stand in the mapping; for an event column both are empty here and
      // pass.
      if (c.window == 2 && !c.red && (c.setText.starts_with('.') || c.clearText.starts_with('.')))
        ok = fail(c.column.line, "a text of window 3 that starts with \".\" shows in red: say red, or begin otherwise");
    }
    return ok;
  }

 private:
  // Returns false so that a caller can note the problem and leave in one statement.
  bool fail(int line, const std::string& what) {
    problems_.atLine(file_, line, what);
    return false;
  }
  bool fail(const SourceLine& line, const std::string& what) { return fail(line.number, what); }

  bool number(const SourceLine& line, std::string_view token, double& value) {
    if (parseReal(token, value) && std::isfinite(value)) return true;
    return fail(line, "not a number: " + std::string(token));
  }

  // Splits "0..20" into 0 and 20. The scale may run downwards, as 20..0; only equal ends are
  // refused, since they span nothing. A bad number is noted by number and again here with the
  // expected form.
  bool range(const SourceLine& line, std::string_view value, Range& range) {
    const auto dots = value.find("..");
    if (dots == std::string_view::npos || !number(line, value.substr(0, dots), range.from) ||
        !number(line, value.substr(dots + 2), range.to) || range.from == range.to)
      return fail(line, "a scale is FROM..TO, two different numbers");
    range.given = true;
    return true;
  }

  bool fileText(const SourceLine& line, const std::string& utf8, std::string& cp866) {
    if (toFileText(utf8, cp866)) return true;
    return fail(line, characterOutsideCp866(utf8));
  }

  // Tries the keys in turn. Several tests include the form of the arguments, so a known key with
  // wrong ones, such as "header 200", falls through to the last message.
  bool item(const SourceLine& line) {
    const auto& t = line.tokens;
    const std::string& key = t[0].text;
    // Every other line says one thing once: a second one would silently win over the first.
    if (const auto [first, isNew] = firstLines_.emplace(key, line.number); !isNew && !repeatable(key))
      return fail(line, key + " is given twice, first at line " + std::to_string(first->second));
    // Works because kQuantityNames stands in the order of the enum, so the index found is the
    // Quantity.
    for (int q = 0; q < kQuantities; ++q)
      if (key == kQuantityNames[q]) return column(line, static_cast<Quantity>(q), m_.columns[q]);
    if (key == "event" || key == "flag") return message(line);
    for (int r = 0; r < 5; ++r) {
      if (key != kLayoutKeys[r]) continue;
      long value;
      if (t.size() != 5) return fail(line, key + " takes x, y, width and height");
      for (int k = 0; k < 4; ++k) {
        if (!parseNumber(t[1 + k].text, -32768, 32767, value))
          return fail(line, "not a 16-bit number: " + t[1 + k].text);
        m_.layout[4 * r + k] = static_cast<int>(value);
      }
      const int* rect = m_.layout + 4 * r;
      // A width of 0 is accepted whatever the other three numbers are. Any other rectangle needs a
      // positive width and height and must fit the screen: pane1's default ends at 248 + 387 =
      // 635.
      if (rect[2] != 0 && (rect[2] < 0 || rect[3] <= 0 || !check::insideScreen(rect[0], rect[1], rect[2], rect[3])))
        return fail(line, key + " is not inside the screen of 640 x 350");
      return true;
    }
    if ((key == "name" || key == "title") && t.size() == 2 && t[1].quoted) {
      std::string& into = key == "name" ? m_.name : m_.title;
      if (!fileText(line, t[1].text, into)) return false;
      // Tested on the code page 866 form, where a character is one byte, so Cyrillic letters count
      // once each towards the 8.
      if (key == "name" && !dos::isShortName(into + ".pdf"))
        return fail(line,
                    "name \"" + t[1].text + "\" does not make the library's DOS name NAME.pdf: at most 8 characters");
      // One byte of the field stays free: the longest title has kInfoStrBytes - 1 characters.
      if (key == "title" && into.size() >= incident::kInfoStrBytes)
        return fail(line, "title is longer than " + std::to_string(incident::kInfoStrBytes - 1) + " characters");
      return true;
    }
    long value;
    if (key == "separator" && t.size() == 2 && (t[1].text.size() == 1 || t[1].text == "tab")) {
      m_.separator = t[1].text == "tab" ? '\t' : t[1].text[0];
      return true;
    }
    if (key == "decimal" && t.size() == 2 && (t[1].text == "." || t[1].text == ",")) {
      m_.decimalMark = t[1].text[0];
      return true;
    }
    // 0 is allowed, for a CSV whose first line is already data.
    if (key == "header" && t.size() == 2 && parseNumber(t[1].text, 0, 100, value)) {
      m_.headerLines = static_cast<int>(value);
      return true;
    }
    if (key == "events" && t.size() == 2 && parseNumber(t[1].text, 1, 3, value)) {
      eventWindow_ = static_cast<int>(value);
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
    // Keeping the line number also records that the choice was made, so parse does not replace it
    // with the default.
    if (key == "altimeter" && t.size() == 2 && (t[1].text == "height" || t[1].text == "altitude")) {
      m_.heightAboveField = t[1].text == "height";
      altimeterLine_ = line.number;
      return true;
    }
    if (key == "field") return field(line);
    if (key == "sound") return sound(line);
    if (key == "map" && t.size() == 5) return map(line);
    if (key == "runway") return runway(line);
    if (key == "terrain") return terrain(line);
    if (key == "draw" && t.size() == 1) {
      m_.drawPanes = true;
      return true;
    }
    if (key == "profile" && t.size() == 3) {
      m_.profileLine = line.number;
      bool ok = true;
      // The two scales may come in either order, and both are read even if the first is wrong.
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

  // Stores the column from 0, its line for later messages, and the factor of its unit: "altitude 2
  // ft" gives index 1 and factor 0.3048. Time takes a format in place of a unit.
  bool column(const SourceLine& line, Quantity q, Column& c) {
    const auto& t = line.tokens;
    long index;
    if (t.size() < 2 || !parseNumber(t[1].text, 1, 1000, index))
      return fail(line, t[0].text + " takes its column number (from 1) and, where it has one, its unit");
    c.index = static_cast<int>(index - 1);
    c.line = line.number;
    if (q == Time) {
      if (t.size() != 3 || (t[2].text != "hms" && t[2].text != "seconds"))
        return fail(line, "time N hms (hh:mm:ss) or time N seconds");
      m_.hms = t[2].text == "hms";
      return true;
    }
    // Asks the table itself, so a unit row added for a quantity makes its unit compulsory. As it
    // stands, date, latitude, longitude and heading take none.
    bool hasUnits = false;
    for (const Unit& u : kUnits) hasUnits |= u.quantity == q;
    if (!hasUnits) return t.size() == 2 || fail(line, t[0].text + " takes no unit");
    if (t.size() != 3) return fail(line, t[0].text + " needs its unit");
    for (const Unit& u : kUnits)
      if (u.quantity == q && lower(t[2].text) == u.name) {
        c.factor = u.factor;
        return true;
      }
    // The message lists the names from the same table, so it stays in step with what is accepted.
    std::string units;
    for (const Unit& u : kUnits)
      if (u.quantity == q) units += std::string(units.empty() ? "" : ", ") + u.name;
    return fail(line, "unit " + t[2].text + " of " + t[0].text + " is not one of " + units);
  }

  // event N [window=W] [red|normal]; flag N [window=W] [red|normal] "set" ["clear"]
  bool message(const SourceLine& line) {
    const auto& t = line.tokens;
    MessageColumn m;
    m.flag = t[0].text == "flag";
    const std::string usage = m.flag ? "flag N [window=1..3] [red|normal] \"text when set\" [\"text when clear\"]"
                                     : "event N [window=1..3] [red|normal]";
    long index, window;
    if (t.size() < 2 || !parseNumber(t[1].text, 1, 1000, index)) return fail(line, usage);
    m.column.index = static_cast<int>(index - 1);
    m.column.line = line.number;
    int texts = 0;
    for (std::size_t i = 2; i < t.size(); ++i) {
      std::string_view k, v;
      // Quoted tokens are texts of a flag, the first for setting and the second for clearing; a
      // third, or one on an event line, ends in the usage message. Because the words below must be
      // unquoted, a flag can still show the text "red".
      if (t[i].quoted && m.flag && texts < 2) {
        if (!fileText(line, t[i].text, texts++ == 0 ? m.setText : m.clearText)) return false;
      } else if (!t[i].quoted && (t[i].text == "red" || t[i].text == "normal")) {
        m.red = t[i].text == "red";
      } else if (!t[i].quoted && splitKey(t[i].text, k, v) && k == "window" && parseNumber(v, 1, 3, window)) {
        m.window = static_cast<int>(window - 1);
      } else {
        return fail(line, usage);
      }
    }
    // Catches an empty pair of quotes as well as a missing text. The clear text may be empty.
    if (m.flag && m.setText.empty()) return fail(line, "a flag needs the text shown when it sets: " + usage);
    for (const std::string* text : {&m.setText, &m.clearText})
      if (text->find(incident::kTerminator) != std::string::npos) return fail(line, "'@' cannot stand in a message");
    m_.messages.push_back(std::move(m));
    return true;
  }

  // sound "RECORDING" [offset=S] or sound silent
  bool sound(const SourceLine& line) {
    const auto& t = line.tokens;
    const char* usage = "sound \"RECORDING.wav\" [offset=S] or sound silent";
    SoundLine s;
    s.line = line.number;
    // Stores a line with an empty recording name. This differs from having no sound line at all,
    // which leaves m_.sound unset.
    if (t.size() == 2 && !t[1].quoted && t[1].text == "silent") {
      m_.sound = s;
      return true;
    }
    if (t.size() < 2 || t.size() > 3 || !t[1].quoted || t[1].text.empty()) return fail(line, usage);
    const std::filesystem::path name(t[1].text);
    bool inside = name.is_relative();
    // Any ".." part is refused wherever it stands, even in a/../b.wav, which would end up inside
    // the folder.
    for (const auto& part : name) inside &= part != "..";
    if (!inside) return fail(line, "the recording is named from the mapping's folder, never above it");
    s.recording = t[1].text;
    if (t.size() == 3) {
      std::string_view k, v;
      if (!splitKey(t[2].text, k, v) || k != "offset") return fail(line, usage);
      if (!number(line, v, s.offset)) return false;
    }
    // Set only once the whole line is good, so a bad offset leaves no half-filled sound.
    m_.sound = s;
    return true;
  }

  // field elevation=M [m|ft] or field qfe=P [mmhg|hpa]
  bool field(const SourceLine& line) {
    // A line holds either an elevation or a QFE, and field may be given once, so the two cannot
    // contradict each other. Both end as an elevation in metres; only a QFE sets m_.qfe too.
    const auto& t = line.tokens;
    const char* usage = "field elevation=M [m|ft] or field qfe=P [mmhg|hpa]";
    std::string_view k, v;
    double value;
    if (t.size() < 2 || t.size() > 3 || !splitKey(t[1].text, k, v) || (k != "elevation" && k != "qfe"))
      return fail(line, usage);
    if (!number(line, v, value)) return false;
    // The default unit follows the key: mm Hg for a pressure, metres for an elevation.
    const std::string unit = t.size() == 3 ? lower(t[2].text) : (k == "qfe" ? "mmhg" : "m");
    if (k == "elevation") {
      if (unit != "m" && unit != "ft" && unit != "feet") return fail(line, usage);
      m_.fieldElevation = value * (unit == "m" ? 1 : 0.3048);
      if (*m_.fieldElevation < -500 || *m_.fieldElevation > 5000)
        return fail(line, "an aerodrome's elevation is -500 to 5000 m");
      return true;
    }
    if (unit != "mmhg" && unit != "hpa") return fail(line, usage);
    // The range is checked in hPa whichever unit was written: 742 mm Hg is about 989 hPa and
    // passes.
    const double hpa = unit == "hpa" ? value : value * kHpaPerMmHg;
    if (hpa < 500 || hpa > 1100) return fail(line, "a QFE is 500 to 1100 hPa (375 to 825 mm Hg)");
    // Kept in whole mm Hg, while the elevation below is worked out from the unrounded pressure.
    m_.qfe = static_cast<int>(std::lround(hpa / kHpaPerMmHg));
    m_.fieldElevation = heightAtHpa(hpa);
    return true;
  }

  bool map(const SourceLine& line) {
    // Each bound is erased once read, so a repeated one is no longer found and fails. As item lets
    // only four arguments through, success means all four were given.
    std::map<std::string, double*> bounds = {
        {"north", &m_.north}, {"south", &m_.south}, {"west", &m_.west}, {"east", &m_.east}};
    for (std::size_t i = 1; i < line.tokens.size(); ++i) {
      std::string_view k, v;
      const auto it = splitKey(line.tokens[i].text, k, v) ? bounds.find(std::string(k)) : bounds.end();
      if (it == bounds.end() || !number(line, v, *it->second))
        return fail(line, "map north=LAT south=LAT west=LON east=LON");
      bounds.erase(it);
    }
    // Plain comparison of degrees, so a map from west=179 to east=-179 across the 180th meridian
    // is refused.
    if (m_.north <= m_.south || m_.east <= m_.west)
      return fail(line, "the map's north lies above its south, its east right of its west");
    m_.mapGiven = true;
    m_.mapLine = line.number;
    return true;
  }

  // runway lat=LAT lon=LON heading=DEG [length=M] ["NAME"]
  bool runway(const SourceLine& line) {
    const char* usage = "runway lat=LAT lon=LON heading=DEG [length=M] [\"NAME\"]: its threshold";
    Runway r;
    std::map<std::string, double*> values = {
        {"lat", &r.latitude}, {"lon", &r.longitude}, {"heading", &r.heading}, {"length", &r.length}};
    // Counts latitude, longitude and heading. Length is left out, as it falls back to the 2500 m
    // of Runway.
    int given = 0;
    for (std::size_t i = 1; i < line.tokens.size(); ++i) {
      const Token& t = line.tokens[i];
      std::string_view k, v;
      if (t.quoted) {
        if (!fileText(line, t.text, r.name)) return false;
        continue;
      }
      const auto it = splitKey(t.text, k, v) ? values.find(std::string(k)) : values.end();
      if (it == values.end() || !number(line, v, *it->second)) return fail(line, usage);
      // The key must be read before the erase, which ends the iterator's life.
      given += it->first != "length";
      values.erase(it);
    }
    if (given != 3) return fail(line, usage);
    if (std::abs(r.latitude) > 89 || std::abs(r.longitude) > 180 || r.heading < 0 || r.heading > 360 ||
        r.length < 100 || r.length > 6000)
      return fail(line, "a runway lies at -89 to 89 degrees of latitude, heads 0 to 360 and is 100 to 6000 m long");
    m_.runway = r;
    return true;
  }

  // terrain KM:M KM:M ... in the order of the distance
  bool terrain(const SourceLine& line) {
    // "3.5:230" is 230 m of ground at 3.5 km. Each point is compared with the last one stored, so
    // distances must rise strictly, and an equal one is refused.
    for (std::size_t i = 1; i < line.tokens.size(); ++i) {
      const std::string& t = line.tokens[i].text;
      const auto colon = t.find(':');
      TerrainPoint p;
      if (colon == std::string::npos || !number(line, t.substr(0, colon), p.distance) ||
          !number(line, t.substr(colon + 1), p.elevation))
        return fail(line, "terrain KM:M KM:M ...: distances along the track and the ground's elevation");
      if (!m_.terrain.empty() && p.distance <= m_.terrain.back().distance)
        return fail(line, "the terrain's distances rise from point to point");
      m_.terrain.push_back(p);
    }
    // The bare key without points passes the loop untouched and is refused here.
    return line.tokens.size() > 1 || fail(line, "terrain KM:M KM:M ...");
  }

  const std::string& file_;
  Mapping& m_;
  Problems& problems_;
  std::map<std::string, int> firstLines_;  // of each key given
  int eventWindow_ = kDefaultEventWindow;  // from 1
  // 0 until an altimeter line is read.
  int altimeterLine_ = 0;
};

}  // namespace

// Starts from a fresh Mapping, so nothing of an earlier parse remains. After false it may hold the
// lines that were good and should not be used.
bool parseMapping(const std::string& file, std::string_view text, Mapping& mapping, Problems& problems) {
  mapping = Mapping{};
  // Removed first, as the mark would otherwise stick to the first word and "import" would not be
  // recognised.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // the byte-order mark of an editor
  return MappingParser(file, mapping, problems).parse(text);
}

}  // namespace tevkit::recorder
