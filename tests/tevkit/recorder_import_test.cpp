// A flight recorder's CSV as an incident: units converted, tracks projected, clocks and
// events taken over, and every gap or value the programs cannot show told at its CSV line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "import/recorder_import.h"
#include "platform/text/cp866.h"

namespace {

using namespace tevkit;

constexpr const char* kMapping = R"(import
name "a12_01"
step 1
time 1 hms
altitude 2 ft
airspeed 3 kt
vspeed 4 ft/min
latitude 5
longitude 6
event 7
map north=55.1 south=55.0 west=37.0 east=37.3
profile distance=0..10 altitude=0..700
)";

constexpr const char* kHeader = "time,alt,ias,vs,lat,lon,event\n";
// One row a second, sinking 16 ft each time, so that a frame halfway between two rows has an
// altitude of its own. Only the middle row carries an event.
constexpr const char* kRows =
    "10:00:00,1000,100,-500,55.05,37.15,\n"
    "10:00:01,984,100,-500,55.05,37.151,Шасси\n"
    "10:00:02,968,100,-500,55.05,37.152,\n";

// The span points into the string and copies nothing, so the string must outlive every use of the
// span.
std::span<const std::uint8_t> bytesOf(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// The names r.csv and m.mapping given here are the ones that stand before the line number in each
// told problem. A caller that passes no warnings has them collected in a local list and dropped,
// so a test that must have none has to ask for them.
bool import(const std::string& csv, const std::string& mapping, recorder::Imported& imported, Problems& problems,
            Problems* warnings = nullptr) {
  Problems ignored;
  return recorder::importRecording("r.csv", bytesOf(csv), "m.mapping", mapping, imported, problems,
                                   warnings ? *warnings : ignored);
}

// For tests that look at the records alone: pictures and sound are dropped with the local result.
// The incident is moved out even when the import fails, so the returned flag must be checked
// before the model is used.
bool import(const std::string& csv, const std::string& mapping, incident::Incident& model, Problems& problems,
            Problems* warnings = nullptr) {
  recorder::Imported imported;
  const bool ok = import(csv, mapping, imported, problems, warnings);
  model = std::move(imported.incident);
  return ok;
}

// Each problem ends with a newline, the last one too, so a text compared for equality needs its
// final newline.
std::string told(const Problems& problems) {
  std::string text;
  for (const auto& p : problems.list()) text += p.text() + "\n";
  return text;
}

// The words are addressed by bare index here, so the test pins the layout of a record as well as
// the arithmetic of the units.
TEST(RecorderImport, ConvertsUnitsProjectsTheTracksAndKeepsClocksAndEvents) {
  incident::Incident model;
  Problems problems;
  ASSERT_TRUE(import(std::string(kHeader) + kRows, kMapping, model, problems))
      << (problems.empty() ? "" : problems.list()[0].text());
  ASSERT_EQ(model.records.size(), 3u);
  const auto& first = model.records[0];
  EXPECT_EQ(first.kind(), 1);
  EXPECT_EQ(first.w[7], 305);  // 1000 ft
  EXPECT_EQ(first.w[6], 185);  // 100 kt
  // The value is rounded to the nearest whole, not cut: -500 ft/min is -152.4 m a minute, or -2.54
  // m/s, which cutting would have made -2.
  EXPECT_EQ(first.w[5], -3);   // -500 ft/min, -2.54 m/s
  EXPECT_EQ(first.w[1], 193);  // the middle of pane 1, 387 x 195
  EXPECT_EQ(first.w[2], 97);
  EXPECT_EQ(first.w[3], 1);    // distance 0 at the profile's left edge
  EXPECT_EQ(first.w[4], 53);   // 305 m of 700: 395 / 700 of pane 2's 92 rows down from its top
  EXPECT_EQ(first.w[19], 10);  // 10:00:00
  EXPECT_EQ(first.w[20], 0);   // 00:00:00 from the start
  // Two seconds share this word. The low byte has those of the time of day, 10:00:02, and the high
  // byte those counted from the first row, also 2.
  EXPECT_EQ(model.records[2].w[18], 2 | 2 << 8);
  // An event with no window named goes to window 3, which is str[2], and is stored in code page
  // 866 rather than in the CSV's UTF-8.
  EXPECT_EQ(model.records[1].str[2], std::string(text::cp866(u8"Шасси").view()));
  EXPECT_GT(model.records[2].w[3], model.records[1].w[3]);  // the distance flown moves track 2 on

  // At half a second the frames between the rows take values between theirs.
  std::string halfStep = kMapping;
  // Rows at 0, 1 and 2 s give frames at 0, 0.5, 1, 1.5 and 2 s, five in all. Frame 1 lies halfway
  // between 1000 and 984 ft, at 992 ft or 302.4 m. The event of the row at 1 s moves from record 1
  // to record 2 and is not repeated on the frames between.
  halfStep.replace(halfStep.find("step 1"), 6, "step 0.5");
  ASSERT_TRUE(import(std::string(kHeader) + kRows, halfStep, model, problems));
  ASSERT_EQ(model.records.size(), 5u);
  EXPECT_EQ(model.records[1].w[7], 302);  // 992 ft
  EXPECT_EQ(model.records[2].str[2], std::string(text::cp866(u8"Шасси").view()));
}

TEST(RecorderImport, DistanceAlongTheTrackDrawsTheProfileAlone) {
  std::string mapping = kMapping;
  mapping.replace(mapping.find("latitude 5\nlongitude 6\nevent 7\n"), 30, "distance 5 nm\n");
  // The map line goes out together with the position columns, since a distance alone gives no
  // place on a map.
  mapping.erase(mapping.find("map "), mapping.find("profile") - mapping.find("map "));
  incident::Incident model;
  Problems problems;
  ASSERT_TRUE(
      import("time,alt,ias,vs,dist\n10:00:00,1000,100,-500,0\n10:00:01,984,100,-500,2.7\n", mapping, model, problems))
      << (problems.empty() ? "" : problems.list()[0].text());
  ASSERT_EQ(model.records.size(), 2u);
  EXPECT_EQ(model.records[1].w[1], 0);  // no track 1 without positions
  EXPECT_EQ(model.records[1].w[2], 0);
  // Column 1 is the left edge, as in the first test, so the distance flown adds 192 columns to it.
  EXPECT_EQ(model.records[1].w[3], 1 + 192);  // 2.7 nm is 5 km, half the profile's 10
}

// A circuit as a recorder exports it: 200 rows a second apart, values that change linearly
// between rows (so that a mended row takes the very value it lost), an event now and then.
struct Export {
  // A start less than 200 s before 86400 takes the rows across midnight: with 86300 the clock of
  // row 100 reads 00:00:00.
  int startSecond = 10 * 3600;  // the time of day of the first row
  char separator = ',';
  // Fields are written without quotes, so a decimal comma needs a separator other than the comma,
  // or each number would split in two.
  char decimalMark = '.';
  bool seconds = false;  // the time as seconds, not hh:mm:ss
  bool date = false;     // a column of dates after the events
};

// Writes 200 rows after the header. Altitude falls from 2000 to 1005 ft, and the position runs
// from 55.09, 37.29 to 55.0104, 37.0910, the runway threshold that the pane test names. Changing
// these slopes also moves what the map, profile and interpolation tests expect.
std::string exportOf(const Export& e) {
  auto decimal = [&](double value, int digits) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", digits, value);
    std::string out = text;
    if (e.decimalMark == ',') std::replace(out.begin(), out.end(), '.', ',');
    return out;
  };
  const std::string sep(1, e.separator);
  std::string csv = "time" + sep + "alt" + sep + "ias" + sep + "vs" + sep + "lat" + sep + "lon" + sep + "event" +
                    (e.date ? sep + "date" : "") + "\n";
  for (int i = 0; i < 200; ++i) {
    // The clock wraps at midnight while the date below is chosen from the sum before wrapping, so
    // the date changes on the very row where the clock returns to 00:00:00.
    const int second = (e.startSecond + i) % 86400;
    char clock[16];
    std::snprintf(clock, sizeof clock, "%02d:%02d:%02d", second / 3600, second / 60 % 60, second % 60);
    // The event text stands in rows 10, 60, 110 and 160 and the field is empty in the others. The
    // decimals printed are enough to hold each step exactly, such as 0.0004 of latitude in five
    // digits, so rounding does not bend the straight lines.
    csv += (e.seconds ? decimal(second, 1) : clock) + sep + decimal(2000 - 5 * i, 1) + sep + decimal(160 - 0.2 * i, 2) +
           sep + "-300" + sep + decimal(55.09 - 0.0004 * i, 5) + sep + decimal(37.29 - 0.001 * i, 5) + sep +
           (i % 50 == 10 ? "Шасси выпущено" : "") +
           (e.date ? sep + (e.startSecond + i >= 86400 ? "18.05.2024" : "17.05.2024") : "") + "\n";
  }
  return csv;
}

// The mapping of the first tests, the profile long enough for the export's 16 km.
const std::string kExportMapping =
    std::string(kMapping).replace(std::string(kMapping).find("distance=0..10"), 14, "distance=0..20");

// One way a real export may differ from the clean one. The text is made from `form`, then `edit`
// changes it; `mappingChanges` are applied to the mapping on its own. A case that leaves
// `warnings` empty demands that there be none.
struct RealExport {
  const char* name;
  Export form;
  std::function<void(std::string& csv)> edit;  // of the export's text
  std::vector<std::pair<std::string, std::string>> mappingChanges;
  std::vector<std::string> warnings;  // told, in this order
  bool otherClocks = false;           // the same frames under other clocks
};

// Lines count from 1 and the line's newline stays in place, so the numbers of the other lines do
// not shift. The line must exist: a search that finds no newline gives npos, and adding 1 makes
// that 0, the start of the text again.
std::string& replaceLine(std::string& csv, int line, const std::string& with) {
  std::size_t at = 0;
  for (int l = 1; l < line; ++l) at = csv.find('\n', at) + 1;
  csv.replace(at, csv.find('\n', at) - at, with);
  return csv;
}
std::string lineOf(const std::string& csv, int line) {
  std::size_t at = 0;
  for (int l = 1; l < line; ++l) at = csv.find('\n', at) + 1;
  return csv.substr(at, csv.find('\n', at) - at);
}
// The line with its comma-separated field `column` (from 1) written as `with`.
void replaceField(std::string& csv, int line, int column, const std::string& with) {
  // Commas are counted as they stand, so this fits only the comma-separated form without quoted
  // fields. The last field works too: with no comma after it, the length runs to the end of the
  // line.
  std::string text = lineOf(csv, line);
  std::size_t from = 0;
  for (int c = 1; c < column; ++c) from = text.find(',', from) + 1;
  text.replace(from, text.find(',', from) - from, with);
  replaceLine(csv, line, text);
}

class RealExportTest : public ::testing::TestWithParam<RealExport> {};

// Each export imports with the warnings it deserves and gives the frames of the clean one.
TEST_P(RealExportTest, ImportsAsTheCleanExportDoes) {
  const RealExport& c = GetParam();
  incident::Incident clean, model;
  Problems problems, warnings;
  // The clean export is imported first and must give no warning. The same list is then handed to
  // the second import, so all it holds afterwards comes from the changed export.
  ASSERT_TRUE(import(exportOf({}), kExportMapping, clean, problems, &warnings)) << told(problems);
  ASSERT_TRUE(warnings.empty()) << told(warnings);
  std::string csv = exportOf(c.form), mapping = kExportMapping;
  if (c.edit) c.edit(csv);
  // The text to be replaced must occur in the mapping. If it does not, replace is given npos and
  // throws, so a case whose change no longer applies fails instead of passing unchanged.
  for (const auto& [from, to] : c.mappingChanges) mapping.replace(mapping.find(from), from.size(), to);
  ASSERT_TRUE(import(csv, mapping, model, problems, &warnings)) << told(problems);
  std::string expected;
  for (const auto& w : c.warnings) expected += w + "\n";
  EXPECT_EQ(told(warnings), expected);
  ASSERT_EQ(model.records.size(), clean.records.size());
  for (std::size_t i = 0; i < clean.records.size(); ++i) {
    // Both sets of words are copies, so clearing the clocks below leaves the models whole for the
    // checks after the loop.
    auto words = model.records[i].w, cleanWords = clean.records[i].w;
    // Words 18 and 19 hold the time of day, which differs when the export starts at another hour.
    // The high byte of word 18, seconds from the start, goes unchecked with them, but word 20 is
    // still compared, so the time from the start must run on over midnight.
    if (c.otherClocks) words[18] = words[19] = cleanWords[18] = cleanWords[19] = 0;
    EXPECT_EQ(words, cleanWords) << "record " << i;
    EXPECT_EQ(model.records[i].str, clean.records[i].str) << "record " << i;
  }
  if (c.otherClocks) {                       // 100 s after the first row, 23:58:20, it is midnight
    EXPECT_EQ(model.records[150].w[19], 0);  // 00:00 of the next day
    EXPECT_EQ(model.records[150].w[18] & 0xFF, 50);
  }
}

const RealExport kRealExports[] = {
    {"AcrossMidnight", {.startSecond = 86400 - 100}, {}, {}, {}, true},
    {"AcrossMidnightWithADateColumn",
     {.startSecond = 86400 - 100, .date = true},
     {},
     {{"event 7", "event 7\ndate 8"}},
     {},
     true},
    {"DatesInTheTimeColumn",
     {.startSecond = 86400 - 100},
     [](std::string& csv) {
       for (int line = 2; line <= 201; ++line)
         replaceLine(csv, line, (line <= 101 ? "2024-05-17 " : "2024-05-18T") + lineOf(csv, line));
     },
     {},
     {},
     true},
    {"SemicolonsAndDecimalCommas", {.separator = ';', .decimalMark = ','}, {}, {}, {}},
    {"SemicolonsNamedInASeparatorLine", {.separator = ';'}, [](std::string& csv) { csv.insert(0, "sep=;\n"); }, {}, {}},
    {"TabsAndDecimalCommas", {.separator = '\t', .decimalMark = ','}, {}, {}, {}},
    {"OneEmptySample",
     {},
     [](std::string& csv) { replaceField(csv, 52, 2, ""); },
     {},
     {"r.csv: line 52: altitude (column 2) is missing: interpolated between lines 51 and 53"}},
    {"OneNaN",
     {},
     [](std::string& csv) { replaceField(csv, 52, 3, "NaN"); },
     {},
     {"r.csv: line 52: airspeed (column 3) is missing: interpolated between lines 51 and 53"}},
    {"ADuplicateRow",
     {},
     [](std::string& csv) {
       const std::string line = lineOf(csv, 71);
       csv.insert(csv.find(line) + line.size() + 1, line + "\n");
     },
     {},
     {"r.csv: line 72: the same as line 71: dropped"}},
    {"AByteOrderMark", {}, [](std::string& csv) { csv.insert(0, "\xEF\xBB\xBF"); }, {}, {}},
    {"TimeInSeconds", {.seconds = true}, {}, {{"time 1 hms", "time 1 seconds"}}, {}},
    {"UnitWords",
     {},
     {},
     {{"altitude 2 ft", "altitude 2 feet"}, {"airspeed 3 kt", "airspeed 3 knots"}, {"vspeed 4 ft/min", "vspeed 4 fpm"}},
     {}},
    {"Windows1251",
     {},
     [](std::string& csv) {
       const std::string utf8 = "Шасси выпущено", cp1251 = "\xD8\xE0\xF1\xF1\xE8 \xE2\xFB\xEF\xF3\xF9\xE5\xED\xEE";
       // Every event is replaced, so no UTF-8 Cyrillic is left in the text. The loop ends because
       // the new bytes do not contain the text searched for.
       for (std::size_t at; (at = csv.find(utf8)) != std::string::npos;) csv.replace(at, utf8.size(), cp1251);
     },
     {},
     {"r.csv: line 1: not UTF-8: read as Windows-1251"}},
};

// The case's name becomes part of the test's name, where GoogleTest takes only letters, digits and
// underscores and wants each to be unique.
INSTANTIATE_TEST_SUITE_P(Fixtures, RealExportTest, ::testing::ValuesIn(kRealExports),
                         [](const auto& info) { return std::string(info.param.name); });

// Two event columns to windows 1 and 2, a flag to window 3 in red: the flag's texts come on
// its edges only, the red one behind its dot.
TEST(RecorderImport, EventsGoToTheirWindowsAndAFlagSpeaksOnItsEdges) {
  std::string mapping = kMapping;
  mapping.replace(mapping.find("event 7"), 7,
                  "event 7 window=1\nevent 8 window=2\nflag 9 window=3 red \"ПОЖАР ДВ.2\" \"Норма\"");
  std::string csv = "time,alt,ias,vs,lat,lon,crew,atc,fire\n";
  // ON, on and 1 are one state, so of rows 2 to 4 only row 2 is an edge. Row 5 clears the flag and
  // row 7 sets it again. The 0 of the first row says nothing, and the empty last field keeps the
  // state, so no text comes there either.
  const char* fire[] = {"0", "0", "ON", "on", "1", "OFF", "0", "1", ""};
  for (int i = 0; i < 9; ++i)
    csv += "10:00:0" + std::to_string(i) + ",1000,100,-500,55.05,37.15," + (i == 1 ? "Экипаж" : "") + "," +
           (i == 1 ? "Диспетчер" : "") + "," + fire[i] + "\n";
  incident::Incident model;
  Problems problems, warnings;
  ASSERT_TRUE(import(csv, mapping, model, problems, &warnings)) << told(problems);
  EXPECT_EQ(told(warnings), "r.csv: line 10: flag (column 9) is missing: the state of line 9 is kept\n");
  ASSERT_EQ(model.records.size(), 9u);
  auto cp866 = [](const char8_t* utf8) { return text::toCp866(reinterpret_cast<const char*>(utf8)); };
  const std::string set = cp866(u8".ПОЖАР ДВ.2"), clear = cp866(u8"Норма");
  // The set text starts with a dot, which marks a red message and comes from the word red in the
  // mapping. The clear text has none.
  const std::vector<std::string> window3 = {"", "", set, "", "", clear, "", set, ""};
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(model.records[i].str[2], window3[i]) << "record " << i;
    EXPECT_EQ(model.records[i].str[0], i == 1 ? cp866(u8"Экипаж") : "") << "record " << i;
    EXPECT_EQ(model.records[i].str[1], i == 1 ? cp866(u8"Диспетчер") : "") << "record " << i;
  }
}

// The altimeter over the aerodrome at 204 m: height above it and the QFE on the drum, or
// the altitude and the standard pressure; a height below the ground is shown as 0, told.
TEST(RecorderImport, TheAerodromesElevationGivesHeightAndQfe) {
  // Three altitudes above sea level for a field at 204 m: on the ground, 4 m below it, and 1000 m
  // above it.
  const std::string rows =
      "time,alt,ias,vs,lat,lon,event\n10:00:00,204,100,0,55.05,37.15,\n"
      "10:00:01,200,100,0,55.05,37.15,\n10:00:02,1204,100,0,55.05,37.15,\n";
  struct Case {
    const char* lines;
    // The expected altimeter reading of each row in metres. With the height shown, the second row
    // would be 200 - 204 = -4 and is held at 0.
    int altitudes[3];
    int drum;
    int tolerance = 1;  // a QFE of whole mm Hg gives the elevation within 11 m
  } cases[] = {
      {"field elevation=204 m", {0, 0, 1000}, 742},
      {"field elevation=669 ft\naltimeter height", {0, 0, 1000}, 742},
      {"field qfe=742", {0, 0, 1000}, 742, 11},
      {"field qfe=989.2 hpa", {0, 0, 1000}, 742, 11},
      {"field elevation=204 m\naltimeter altitude", {204, 200, 1204}, 760},
      {"field elevation=204 m\ndrum 755", {0, 0, 1000}, 755},
  };
  for (const Case& c : cases) {
    std::string mapping = kMapping;
    mapping.replace(mapping.find("altitude 2 ft"), 13, std::string("altitude 2 m\n") + c.lines);
    // The last row is 1204 m above sea level, which the profile's 700 m would refuse before the
    // altimeter could be compared.
    mapping.replace(mapping.find("altitude=0..700"), 15, "altitude=0..1500");
    incident::Incident model;
    Problems problems, warnings;
    ASSERT_TRUE(import(rows, mapping, model, problems, &warnings)) << c.lines << "\n" << told(problems);
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(model.records[i].w[7], c.altitudes[i], c.tolerance) << c.lines << ", record " << i;
      EXPECT_EQ(model.records[i].w[8], c.drum) << c.lines;
    }
    const bool below = c.altitudes[1] == 0;
    EXPECT_EQ(told(warnings).starts_with("r.csv: line 3: height below 0 ("), below) << c.lines << told(warnings);
  }
}

// Without the map's bounds and the profile's scales, only a runway's threshold: both pane
// pictures drawn as large as the panes, the track inside both, the runway on the map.
TEST(RecorderImport, DrawsBothPanesAroundTheTrack) {
  std::string mapping = kExportMapping;
  // Everything from the map line to the end is replaced, the profile line included, so neither
  // pane has scales given by hand.
  mapping.replace(mapping.find("map "), mapping.size() - mapping.find("map "),
                  "runway lat=55.0104 lon=37.0910 heading=236 length=2500\nterrain 0:100 8:300 20:50\n");
  recorder::Imported imported;
  Problems problems, warnings;
  ASSERT_TRUE(import(exportOf({}), mapping, imported, problems, &warnings)) << told(problems);
  // The pictures are optional in the result, so this must stop the test before they are read.
  ASSERT_TRUE(imported.pictures);
  const pcx::Image& map = imported.pictures->map;
  const pcx::Image& profile = imported.pictures->profile;
  const auto& m = imported.incident;
  EXPECT_EQ(map.width, m.pane1Rect().width);
  EXPECT_EQ(map.height, m.pane1Rect().height);
  EXPECT_EQ(profile.width, m.pane2Rect().width);
  EXPECT_EQ(profile.height, m.pane2Rect().height);
  namespace word = incident::frame_word;
  // The smallest values start above any column or row of the pane and the largest at 0, so the
  // first record sets all four.
  int x1 = 1000, x2 = 0, y1 = 1000, y2 = 0;
  for (const auto& r : m.records) {
    // From 1 to the width less 2 keeps each point at least one pixel inside the picture's edge;
    // the same holds for the rows and for the profile.
    EXPECT_GE(r.w[word::kTrack1X], 1);
    EXPECT_LE(r.w[word::kTrack1X], map.width - 2);
    EXPECT_GE(r.w[word::kTrack1Y], 1);
    EXPECT_LE(r.w[word::kTrack1Y], map.height - 2);
    EXPECT_GE(r.w[word::kTrack2X], 1);
    EXPECT_LE(r.w[word::kTrack2X], profile.width - 2);
    EXPECT_GE(r.w[word::kTrack2Y], 1);
    EXPECT_LE(r.w[word::kTrack2Y], profile.height - 2);
    x1 = std::min<int>(x1, r.w[word::kTrack1X]), x2 = std::max<int>(x2, r.w[word::kTrack1X]);
    y1 = std::min<int>(y1, r.w[word::kTrack1Y]), y2 = std::max<int>(y2, r.w[word::kTrack1Y]);
  }
  EXPECT_GT(x2 - x1, map.width / 2);  // the track fills the map, with a margin
  auto count = [](const pcx::Image& image, int colour) {
    return std::count(image.pixels.begin(), image.pixels.end(), static_cast<std::uint8_t>(colour));
  };
  // The track's last row lies on the threshold, which the runway's white centre line crosses.
  const auto& last = m.records.back();
  // The patch of five by five pixels leaves room for rounding, which may set the track's point a
  // pixel or two from the centre line. Each pixel of colour 15 adds 1.
  int runway = 0;
  for (int dy = -2; dy <= 2; ++dy)
    for (int dx = -2; dx <= 2; ++dx)
      runway +=
          map.pixels[static_cast<std::size_t>(last.w[word::kTrack1Y] + dy) * map.width + last.w[word::kTrack1X] + dx] ==
          15;
  EXPECT_GT(runway, 0);
  EXPECT_GT(count(map, 10), 300);      // the grid
  EXPECT_GT(count(map, 14), 10);       // the north arrow
  EXPECT_GT(count(profile, 11), 100);  // the axes' labels
  EXPECT_GT(count(profile, 6), 500);   // the ground under the terrain's line
}

// A hand-given map the track leaves: the problem names bounds that fit, and they do.
TEST(RecorderImport, ATrackOffItsMapIsToldTheMapThatFits) {
  std::string mapping = kExportMapping;
  // The track begins at latitude 55.09, so a northern bound of 55.06 cuts off its first rows while
  // the rest stays on the map.
  mapping.replace(mapping.find("north=55.1"), 10, "north=55.06");
  recorder::Imported imported;
  Problems problems;
  ASSERT_FALSE(import(exportOf({}), mapping, imported, problems));
  const std::string text = told(problems);
  const auto at = text.find("m.mapping: line 11: the track leaves the map; map north=");
  ASSERT_NE(at, std::string::npos) << text;
  EXPECT_EQ(at, 0u);  // told before the rows off the map
  const std::string fits = text.substr(at + text.substr(at).find("map north="));
  // The proposed bounds are cut out between "map north=" and " fits it" and put in as the whole
  // map line. The message must therefore keep the form of a mapping line that can be pasted as it
  // stands.
  mapping.replace(mapping.find("map "), mapping.find("\n", mapping.find("map ")) - mapping.find("map "),
                  fits.substr(0, fits.find(" fits it")));
  // The assignment empties the list and then passes that same list on, so a failure here prints
  // only the second import's problems.
  EXPECT_TRUE(import(exportOf({}), mapping, imported, problems = {})) << told(problems);
}

// With sound, a clip for every record, each lasting the record's share of its step: a step
// of 2 s is a data frame and an instrument step of 1 s each, the instruments between rows.
TEST(RecorderImport, ClipsKeepThePaceAndNoneIsLongerThanAHotKeyWaits) {
  std::string mapping = kExportMapping;
  // The step is twice the spacing of the rows, so every other row falls between two frames and can
  // be seen only in an instrument step.
  mapping.replace(mapping.find("step 1"), 6, "step 2\nmaxgap 2\nsound silent");
  recorder::Imported imported;
  Problems problems;
  ASSERT_TRUE(import(exportOf({}), mapping, imported, problems)) << told(problems);
  const auto& records = imported.incident.records;
  ASSERT_EQ(records.size(), 200u);  // 100 frames of 2 s over the 199 s of rows, and their steps
  ASSERT_TRUE(imported.sound);
  ASSERT_EQ(imported.sound->clips.size(), records.size());
  long samples = 0;
  for (std::size_t i = 0; i < records.size(); ++i) {
    EXPECT_EQ(records[i].kind(), i % 2 ? incident::kInstrumentStep : 1) << i;
    EXPECT_NEAR(static_cast<double>(imported.sound->clips[i].size()), 11932, 1) << i;
    samples += static_cast<long>(imported.sound->clips[i].size());
  }
  // One second is 11931.82 samples, so a clip cannot be exact. Rounding each one alone to 11932
  // would give 2386400 over 200 clips, 36 more than the 2386364 expected, so the remainder has to
  // be carried from clip to clip.
  EXPECT_NEAR(samples, 200 * 1193182.0 / 100, 1);  // no sample lost between the clips
  // The step between frames 0 and 1 shows the altitude of the row between them.
  EXPECT_EQ(records[1].w[incident::record_word::kAltitude], std::lround((2000 - 5) * 0.3048));
}

struct BadRecording {
  const char* name;
  std::string rows;                                   // after the header line
  std::pair<const char*, const char*> mappingChange;  // text replaced in the mapping
  const char* expected;                               // the problem's text
};

class BadRecordingTest : public ::testing::TestWithParam<BadRecording> {};

TEST_P(BadRecordingTest, IsToldAtItsLine) {
  const BadRecording& c = GetParam();
  std::string mapping = kMapping;
  if (*c.mappingChange.first)
    mapping.replace(mapping.find(c.mappingChange.first), std::string(c.mappingChange.first).size(),
                    c.mappingChange.second);
  incident::Incident model;
  Problems problems;
  // The import must fail, not merely warn. The expected text is looked for anywhere in what was
  // told, so other problems may stand beside it.
  EXPECT_FALSE(import(kHeader + c.rows, mapping, model, problems));
  EXPECT_NE(told(problems).find(c.expected), std::string::npos) << told(problems);
}

// The values in the messages are the converted ones: 500 kt is 926 km/h, 8000 ft/min is 40.64 m/s
// and 3000 ft is 914.4 m. In MoreFramesThanRecords, 150 s at 0.1 s make 1500 steps and so 1501
// frames; maxgap is raised to 200 there so that the gap of 150 s is not what stops the import.
const BadRecording kBadRecordings[] = {
    {"Gap",
     "10:00:00,1000,100,-500,55.05,37.15,\n10:00:01,984,100,-500,55.05,37.151,\n10:00:05,900,100,-500,55.05,37.16,\n",
     {"", ""},
     "r.csv: line 4: a gap of 4 s from 10:00:01 (line 3) to 10:00:05, more than maxgap 2 s"},
    {"ValuesMissingLongerThanMaxgap",
     "10:00:00,1000,100,-500,55.05,37.15,\n10:00:01,,100,-500,55.05,37.151,\n10:00:02,NaN,100,-500,55.05,37.152,\n"
     "10:00:03,,100,-500,55.05,37.153,\n10:00:04,950,100,-500,55.05,37.154,\n",
     {"", ""},
     "r.csv: line 3: altitude (column 2) is missing up to line 5: 4 s without it, more than maxgap 2 s"},
    {"ColumnWithoutAnyValue",
     "10:00:00,1000,,-500,55.05,37.15,\n10:00:01,984,,-500,55.05,37.151,\n",
     {"", ""},
     "r.csv: line 2: airspeed (column 3) has no value in any row"},
    {"RowWithoutTime",
     "10:00:00,1000,100,-500,55.05,37.15,\n,984,100,-500,55.05,37.151,\n",
     {"", ""},
     "r.csv: line 3: no time (column 1): a row needs its time"},
    {"CharacterOutsideTheCodePage",
     "10:00:00,1000,100,-500,55.05,37.15,\u2708 Шасси\n",
     {"", ""},
     "r.csv: line 2: event (column 7): «\u2708» (U+2708) is not in code page 866"},
    {"NotAFlag",
     "10:00:00,1000,100,-500,55.05,37.15,2\n",
     {"event 7", "flag 7 \"Пожар\""},
     "r.csv: line 2: flag (column 7) \"2\" is not 0 or 1, OFF or ON"},
    {"RedOutsideWindowThree",
     "10:00:00,1000,100,-500,55.05,37.15,\n",
     {"event 7", "event 7 window=1 red"},
     "m.mapping: line 10: red messages stand only in window 3"},
    {"RecordingThatIsNotThere",
     "10:00:00,1000,100,-500,55.05,37.15,\n",
     {"event 7", "sound \"nowhere.wav\""},
     "m.mapping: line 10: nowhere.wav: no such file (a regular one)"},
    {"RecordingAboveTheMappingsFolder",
     "10:00:00,1000,100,-500,55.05,37.15,\n",
     {"event 7", "sound \"../cockpit.wav\""},
     "m.mapping: line 10: the recording is named from the mapping's folder, never above it"},
    {"HeightWithoutTheAerodrome",
     "10:00:00,1000,100,-500,55.05,37.15,\n",
     {"event 7", "altimeter height"},
     "altimeter height needs the aerodrome: field elevation=M or field qfe=MMHG"},
    {"NotANumber",
     "10:00:00,1000,abc,-500,55.05,37.15,\n",
     {"", ""},
     "r.csv: line 2: airspeed (column 3) \"abc\" is not a number"},
    {"AirspeedPastTheDial",
     "10:00:00,1000,500,-500,55.05,37.15,\n",
     {"", ""},
     "r.csv: line 2: airspeed 926 km/h is outside the dial's 0 to 809"},
    {"ClimbPastTheVariometer",
     "10:00:00,1000,100,8000,55.05,37.15,\n",
     {"", ""},
     "r.csv: line 2: vertical speed 40.64 m/s is outside the variometer's -30 to 30"},
    {"OffTheMap",
     "10:00:00,1000,100,-500,56.05,37.15,\n",
     {"", ""},
     "r.csv: line 2: position 56.05, 37.15 lies outside the map"},
    {"AboveTheProfile",
     "10:00:00,3000,100,-500,55.05,37.15,\n",
     {"", ""},
     "r.csv: line 2: altitude 914.4 m lies outside the profile's 0..700"},
    {"TimeRunsBack",
     "10:00:01,1000,100,-500,55.05,37.15,\n10:00:00,1000,100,-500,55.05,37.15,\n",
     {"", ""},
     "r.csv: line 3: time 10:00:00 does not come after 10:00:01 of line 2"},
    {"NoTimeOfDay",
     "10:61:00,1000,100,-500,55.05,37.15,\n",
     {"", ""},
     "r.csv: line 2: time (column 1) \"10:61:00\" is not a time hh:mm:ss"},
    {"QuoteLeftOpen",
     "10:00:00,1000,100,-500,55.05,37.15,\"Шасси\n",
     {"", ""},
     "r.csv: line 2: a quoted field is not closed"},
    {"MoreFramesThanRecords",
     "10:00:00,1000,100,-500,55.05,37.15,\n10:02:30,1000,100,-500,55.05,37.15,\n",
     {"step 1", "step 0.1\nmaxgap 200"},
     "r.csv: line 3: 1501 data frames at a step of 0.1 s, more than the 1000 records"},
    {"UnknownUnit",
     "10:00:00,1000,100,-500,55.05,37.15,\n",
     {"altitude 2 ft", "altitude 2 yards"},
     "m.mapping: line 5: unit yards of altitude is not one of m, ft, feet"},
    {"NoPositionNorDistance",
     "10:00:00,1000,100,-500,55.05,37.15,\n",
     {"latitude 5\nlongitude 6\n", ""},
     "neither latitude and longitude nor distance columns"},
    {"ColumnGivenTwice",
     "10:00:00,1000,100,-500,55.05,37.15,\n",
     {"altitude 2 ft", "altitude 2 ft\naltitude 3 m"},
     "m.mapping: line 6: altitude is given twice, first at line 5"},
    {"LineGivenTwice",
     "10:00:00,1000,100,-500,55.05,37.15,\n",
     {"step 1", "step 1\nstep 2"},
     "m.mapping: line 4: step is given twice, first at line 3"},
    {"ColumnPastTheNamedOnes",
     "10:00:00,1000,100,-500,55.05,37.15,\n",
     {"event 7", "event 9"},
     "m.mapping: line 10: event is column 9, but the CSV names 7 columns"},
    {"NameLongerThanTheLibraryName",
     "10:00:00,1000,100,-500,55.05,37.15,\n",
     {"\"a12_01\"", "\"a12_01abc\""},
     "m.mapping: line 2: name \"a12_01abc\" does not make the library's DOS name NAME.pdf"},
    {"TitleLongerThanItsBuffer",
     "10:00:00,1000,100,-500,55.05,37.15,\n",
     {"step 1", "title \"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\"\nstep 1"},
     "m.mapping: line 3: title is longer than 72 characters"},
};

// GoogleTest finds these through the namespace of their argument, so they must stay in the one
// that declares the types. A failed case is then shown by its name instead of a dump of its bytes.
void PrintTo(const BadRecording& c, std::ostream* out) { *out << c.name; }
void PrintTo(const RealExport& c, std::ostream* out) { *out << c.name; }

INSTANTIATE_TEST_SUITE_P(Fixtures, BadRecordingTest, ::testing::ValuesIn(kBadRecordings),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
