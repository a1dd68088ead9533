// Incidents imported from recorders' exports by the built tevkit, built and replayed by the
// built tev, headless.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "demo_data.h"
#include "support/png_reader.h"
#include "support/temp_directory.h"

namespace {

namespace fs = std::filesystem;

int pixels(const support::Screenshot& shot, int colour, int x1, int y1, int x2, int y2) {
  int n = 0;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) n += shot.at(x, y) == colour;
  return n;
}

void writeText(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// tevkit's exit code, its output told on failure.
int tevkit(const std::string& arguments) {
  std::string output;
  const int code = tevkittest::runTevkit(arguments, &output);
  if (code != 0) ADD_FAILURE() << "tevkit " << arguments << ":\n" << output;
  return code;
}

// Replays the only incident of the data directory with the keys after its choice; the
// screenshot taken by the script's shot:replay.png.
support::Screenshot replay(const fs::path& data, const std::string& keys, const std::string& environment = "") {
  const std::string command = "cd '" + data.string() + "' && TEV_HOST=headless TEV_KEYS='Space Enter Enter " + keys +
                              "' " + environment + " '" + (support::buildDirectory() / "apps" / "tev").string() +
                              "' >/dev/null 2>&1";
  const int status = std::system(command.c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 124) << status;
  const auto shot = support::readScreenshot((data / "replay.png").string());
  EXPECT_TRUE(shot);
  return shot ? *shot : support::Screenshot{640, 350, std::vector<std::uint8_t>(640 * 350, 0xFF)};
}

// A spreadsheet's export of 200 rows a second apart: a byte-order mark, semicolons and
// decimal commas, feet, knots and fpm, across midnight, with an empty sample, a NaN and a
// duplicate row, and a fire warning that sets near the end.
std::string awkwardExport() {
  std::string csv = "\xEF\xBB\xBFtime;alt_ft;ias_kts;vs_fpm;lat;lon;fire\n";
  for (int i = 0; i < 200; ++i) {
    const int second = (86400 - 100 + i) % 86400;
    char row[160];
    std::snprintf(row, sizeof row, "%02d:%02d:%02d;%.1f;%.2f;-300;%.5f;%.5f;%s\n", second / 3600, second / 60 % 60,
                  second % 60, 2000.0 - 5 * i, 160 - 0.2 * i, 55.09 - 0.0004 * i, 37.29 - 0.001 * i,
                  i >= 60 && i < 80 ? "1"
                  : i >= 190        ? "ON"
                                    : "0");
    std::string text = row;
    for (std::size_t at = text.find(';'); at != std::string::npos; at = text.find(';', at + 1))
      for (std::size_t d = at + 1; d < text.size() && text[d] != ';'; ++d)
        if (text[d] == '.' && (at < 12 || d > at + 1)) text[d] = ',';
    if (i == 30) text.replace(text.find(';') + 1, text.find(';', text.find(';') + 1) - text.find(';') - 1, "");
    if (i == 40) text.replace(text.find(';', text.find(';') + 1) + 1, 6, "NaN");
    csv += text;
    if (i == 50) csv += text;
  }
  return csv;
}

constexpr const char* kAwkwardMapping = R"(import
name "a12_01"
title " Импорт. Пожар двигателя"
step 1
time 1 hms
altitude 2 feet
airspeed 3 knots
vspeed 4 fpm
latitude 5
longitude 6
flag 7 window=3 red "ПОЖАР ДВ.2" "Норма"
map north=55.1 south=55.0 west=37.0 east=37.3
profile distance=0..20 altitude=0..700
)";

TEST(ImportedReplay, AnAwkwardExportReplaysWithItsFireWarningInRed) {
  support::TempDirectory dir;
  const fs::path data = dir.path() / "data";
  fs::create_directories(data);
  writeText(dir.path() / "flight.csv", awkwardExport());
  writeText(dir.path() / "flight.mapping", kAwkwardMapping);
  const std::string in = "'" + dir.path().string() + "/";
  std::string output;
  ASSERT_EQ(tevkittest::runTevkit("import " + in + "flight.csv' " + in + "flight.mapping' " + in + "a12_05.incident'",
                                  &output),
            0)
      << output;
  // Warnings only, each at its line of the CSV.
  for (const char* told : {"flight.csv: line 32: altitude (column 2) is missing: interpolated",
                           "flight.csv: line 42: airspeed (column 3) is missing: interpolated",
                           "flight.csv: line 53: the same as line 52: dropped"})
    EXPECT_NE(output.find(told), std::string::npos) << output;
  ASSERT_EQ(tevkit("build incident " + in + "a12_05.incident' " + in + "data/a12_05.df'"), 0);
  const fs::path example = tevkittest::demoData().parent_path() / "example";
  for (const char* file : {"tev.pdf", "a12_01.pdf"}) fs::copy_file(example / file, data / file);

  // At the end notice, after the last pause: the warning set 10 frames before is red in
  // window 3 (5, 167, 239 x 68), and the track has run over the map of pane 1.
  const auto shot = replay(data, "shot:replay.png");
  EXPECT_GT(pixels(shot, 4, 8, 170, 240, 232), 50);
  EXPECT_GT(pixels(shot, 4, 249, 41, 633, 233), 100);
}

}  // namespace
