// Incidents imported from recorders' exports by the built tevkit, built and replayed by the
// built tev, headless.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "common/files.h"
#include "demo_data.h"
#include "formats/clip.h"
#include "support/png_reader.h"
#include "support/temp_directory.h"

namespace {

namespace fs = std::filesystem;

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
  EXPECT_GT(shot.count(4, 8, 170, 240, 232), 50);
  EXPECT_GT(shot.count(4, 249, 41, 633, 233), 100);
}

// The same export with only the runway's threshold: import draws both panes into the
// incident's own library, and the replay's tracks run over them.
TEST(ImportedReplay, AnExportWithOnlyARunwayHasBothPanesDrawn) {
  support::TempDirectory dir;
  const fs::path data = dir.path() / "data";
  fs::create_directories(data);
  writeText(dir.path() / "flight.csv", awkwardExport());
  std::string mapping = kAwkwardMapping;
  mapping.replace(mapping.find("name \"a12_01\""), 13, "name \"a12_07\"");
  mapping.replace(mapping.find("map "), mapping.size() - mapping.find("map "),
                  "runway lat=55.0104 lon=37.0910 heading=236\n");
  writeText(dir.path() / "flight.mapping", mapping);
  const std::string in = "'" + dir.path().string() + "/";
  ASSERT_EQ(tevkit("import " + in + "flight.csv' " + in + "flight.mapping' " + in + "a12_07.incident'"), 0);
  ASSERT_EQ(tevkit("build incident " + in + "a12_07.incident' " + in + "data/a12_07.df'"), 0);
  ASSERT_EQ(tevkit("build library " + in + "a12_07.library' " + in + "data/a12_07.pdf'"), 0);
  fs::copy_file(tevkittest::demoData().parent_path() / "example" / "tev.pdf", data / "tev.pdf");
  const auto shot = replay(data, "shot:replay.png");
  // Pane 1 (248, 40, 387 x 195): the green map with its grid; pane 2 (248, 238, 387 x 95)
  // the blue profile; the red trails on both.
  EXPECT_GT(shot.count(2, 248, 40, 634, 234), 387 * 195 / 2);
  EXPECT_GT(shot.count(4, 248, 40, 634, 234), 150);
  EXPECT_GT(shot.count(1, 248, 238, 634, 332), 387 * 95 / 2);
  EXPECT_GT(shot.count(4, 248, 238, 634, 332), 150);
}

// The power of one frequency in a stretch of sound (Goertzel's filter).
double power(const std::vector<float>& samples, int rate, double hz, double from, double seconds) {
  const auto first = static_cast<std::size_t>(from * rate), count = static_cast<std::size_t>(seconds * rate);
  const double k = 2 * std::cos(2 * M_PI * hz / rate);
  double s1 = 0, s2 = 0;
  for (std::size_t i = first; i < first + count && i < samples.size(); ++i) {
    const double s0 = samples[i] + k * s1 - s2;
    s2 = s1;
    s1 = s0;
  }
  return (s1 * s1 + s2 * s2 - k * s1 * s2) / (count * count);
}

// A cockpit recording of a 600 Hz tone at 22 050 Hz in stereo, as long as the flight.
std::vector<std::uint8_t> toneRecording(double seconds) {
  std::vector<std::uint8_t> bytes;
  for (int i = 0; i < static_cast<int>(seconds * 22050); ++i) {
    const auto sample = static_cast<std::int16_t>(12000 * std::sin(2 * M_PI * 600 * i / 22050.0));
    for (int channel = 0; channel < 2; ++channel) {
      bytes.push_back(static_cast<std::uint8_t>(sample & 0xFF));
      bytes.push_back(static_cast<std::uint8_t>((sample >> 8) & 0xFF));
    }
  }
  // A stereo file: the header of a mono one, its channels, rates and alignment made two.
  auto wav = tevkit::clip::monoWav(bytes, 22050, 16);
  wav[22] = 2;
  const std::uint32_t byteRate = 22050 * 4;
  for (int i = 0; i < 4; ++i) wav[28 + i] = static_cast<std::uint8_t>(byteRate >> (8 * i));
  wav[32] = 4;
  return wav;
}

struct PacedImport {
  const char* name;
  const char* soundLine;
  bool tone;  // the recording's tone is heard
};

class PacedImportTest : public ::testing::TestWithParam<PacedImport> {};

// 60 rows a second apart with the cockpit's sound, or silent clips: 20 s into the replay it
// has come 20 records far (a replay without clips has long reached its end), and the
// sound is the recording's.
TEST_P(PacedImportTest, ReplaysAtTheFlightsOwnPace) {
  const PacedImport& c = GetParam();
  support::TempDirectory dir;
  const fs::path data = dir.path() / "data";
  fs::create_directories(data);
  std::string csv = "time,alt,ias,vs,lat,lon\n";
  for (int i = 0; i < 60; ++i) {
    char row[96];
    std::snprintf(row, sizeof row, "10:00:%02d,%d,300,-2,55.05,%.4f\n", i, 600 - 2 * i, 37.1 + 0.001 * i);
    csv += row;
  }
  writeText(dir.path() / "flight.csv", csv);
  writeText(dir.path() / "flight.mapping",
            std::string("import\nname \"a12_01\"\nstep 1\ntime 1 hms\naltitude 2 m\nairspeed 3 km/h\nvspeed 4 m/s\n"
                        "latitude 5\nlongitude 6\nmap north=55.1 south=55.0 west=37.0 east=37.3\n"
                        "profile distance=0..20 altitude=0..700\n") +
                c.soundLine + "\n");
  ASSERT_TRUE(tevkit::writeFile(dir.path() / "cockpit.wav", toneRecording(60)));
  const std::string in = "'" + dir.path().string() + "/";
  ASSERT_EQ(tevkit("import " + in + "flight.csv' " + in + "flight.mapping' " + in + "a12_06.incident'"), 0);
  ASSERT_EQ(tevkit("build incident " + in + "a12_06.incident' " + in + "data/a12_06.df'"), 0);
  ASSERT_EQ(tevkit("build sounds " + in + "a12_06.sounds' " + in + "data/a12_06.snd'"), 0);
  fs::copy(dir.path() / "a12_06s", data / "a12_06s");
  const fs::path example = tevkittest::demoData().parent_path() / "example";
  for (const char* file : {"tev.pdf", "a12_01.pdf"}) fs::copy_file(example / file, data / file);

  const auto shot = replay(data, "wait:20000 shot:replay.png Tab", "TEV_AUDIO_OUT=sound.wav");
  // The progress bar from (255, 30): 373 / 59 pixels a record.
  const int records = shot.count(12, 255, 30, 629, 30) * 59 / 373;
  EXPECT_GE(records, 18);
  EXPECT_LE(records, 21);
  const auto out = tevkit::readFile(data / "sound.wav");
  ASSERT_TRUE(out);
  tevkit::clip::Audio audio;
  std::string error;
  ASSERT_TRUE(tevkit::clip::readWav(*out, audio, &error)) << error;
  const double tone = power(audio.samples, audio.rate, 600, 10, 1),
               other = power(audio.samples, audio.rate, 1700, 10, 1);
  if (c.tone)
    EXPECT_GT(tone, 100 * other) << tone << " " << other;
  else
    EXPECT_LT(tone, 1e-6) << tone;
}

const PacedImport kPacedImports[] = {
    {"WithTheCockpitsRecording", "sound \"cockpit.wav\" offset=0", true},
    {"WithSilentClips", "sound silent", false},
};

INSTANTIATE_TEST_SUITE_P(Sounds, PacedImportTest, ::testing::ValuesIn(kPacedImports),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
