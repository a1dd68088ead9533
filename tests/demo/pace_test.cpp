// With its sound on and at the first tempo, each demo incident replays at the pace of its
// flight: over any 40 s of replay its clock 2 ("От старта") runs 40 s, within 15 %, while a
// trainee presses a key every 2 s. Pictures that wait for a key stop the clock meanwhile and
// are left out; the end notice ends the measure.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "demo_pictures.h"
#include "demo_run.h"
#include "platform/glyphs/glyph_table.h"
#include "support/png_reader.h"

namespace {

constexpr int kKeyMs = 2000;
constexpr int kWindowKeys = 20;  // 40 s
// Clock 2 on the information line: eight cells of red text.
constexpr int kClockX = 567, kClockY = 20, kClockColour = 4;

// The character in the 8 x 8 cell at (x, y) whose glyph the red pixels draw, if any.
std::optional<char> cellCharacter(const support::Screenshot& shot, int x, int y) {
  for (const char c : std::string_view("0123456789:")) {
    const std::uint8_t* glyph = &glyphs::glyphTable[static_cast<unsigned char>(c) * glyphs::kGlyphHeight];
    bool same = true;
    for (int row = 0; row < 8 && same; ++row)
      for (int column = 0; column < 8 && same; ++column)
        same = ((glyph[row] >> (7 - column)) & 1) == (shot.at(x + column, y + row) == kClockColour);
    if (same) return c;
  }
  return std::nullopt;
}

// Clock 2 as the screen shows it, in seconds; nothing before it shows.
std::optional<int> clock2OnScreen(const support::Screenshot& shot) {
  std::string text;
  for (int cell = 0; cell < 8; ++cell) {
    const auto c = cellCharacter(shot, kClockX + 8 * cell, kClockY);
    if (!c) return std::nullopt;
    text += *c;
  }
  if (text[2] != ':' || text[5] != ':') return std::nullopt;
  return std::stoi(text.substr(0, 2)) * 3600 + std::stoi(text.substr(3, 2)) * 60 + std::stoi(text.substr(6, 2));
}

int clock2Of(const tevkit::incident::Record& r) {
  const auto clock = tevkit::incident::clockOf(r.w, 1);
  return clock.hours * 3600 + clock.minutes * 60 + clock.seconds;
}

struct Flight {
  int last = 0;                      // clock 2 of the last data frame
  std::vector<int> waitingPictures;  // clock 2 of the data frame before each
};

Flight flightOf(const tevkit::incident::Incident& incident) {
  Flight flight;
  for (const auto& r : incident.records) {
    if (tevkit::incident::isDataFrame(r.kind())) flight.last = clock2Of(r);
    if (r.kind() == tevkit::incident::kPictureRecord && r.w[tevkit::incident::picture_word::kTemporary] == 1)
      flight.waitingPictures.push_back(flight.last);
  }
  return flight;
}

struct PaceCase {
  const char* incident;
  int listPosition;
};

void PrintTo(const PaceCase& c, std::ostream* out) { *out << c.incident; }

class ReplayPace : public demotest::DemoRun, public ::testing::WithParamInterface<PaceCase> {};

TEST_P(ReplayPace, KeepsTheFlightsOwnClock) {
  const PaceCase& c = GetParam();
  const Flight flight = flightOf(demotest::incidentFile(std::string(c.incident) + ".df"));
  ASSERT_GT(flight.last, 40) << "no flight of 40 s";
  // A shot before each key, until well past the end of the flight.
  const int keys = flight.last * 1000 / kKeyMs + 10 + static_cast<int>(flight.waitingPictures.size());
  std::string script = demotest::keysToReplay(c.listPosition);
  for (int k = 0; k < keys; ++k)
    script += " shot:p" + std::to_string(k) + ".png wait:" + std::to_string(kKeyMs) + " F4";
  ASSERT_EQ(run("tev", "", script), 124);

  std::vector<int> clocks;  // at each key, up to the end of the flight
  for (int k = 0; k < keys && (clocks.empty() || clocks.back() < flight.last); ++k) {
    const auto shot = support::readScreenshot((dir_.path() / ("p" + std::to_string(k) + ".png")).string());
    ASSERT_TRUE(shot) << k;
    const auto clock = clock2OnScreen(*shot);
    if (!clock && clocks.empty()) continue;  // the first record is not shown yet
    ASSERT_TRUE(clock) << "no clock 2 at key " << k;
    ASSERT_TRUE(clocks.empty() || *clock >= clocks.back()) << "clock 2 ran back at key " << k;
    clocks.push_back(*clock);
  }
  ASSERT_GT(clocks.size(), static_cast<std::size_t>(kWindowKeys));
  int windows = 0;
  for (std::size_t k = 0; k + kWindowKeys < clocks.size(); ++k) {
    const int from = clocks[k], to = clocks[k + kWindowKeys];
    bool waited = false;
    for (const int picture : flight.waitingPictures) waited |= from <= picture && picture < to;
    if (waited || to == flight.last) continue;
    const double pace = (to - from) / (kWindowKeys * kKeyMs / 1000.0);
    EXPECT_NEAR(pace, 1.0, 0.15) << "clock 2 from " << from << " s to " << to << " s over 40 s of replay";
    ++windows;
  }
  EXPECT_GT(windows, 0);
}

INSTANTIATE_TEST_SUITE_P(Incidents, ReplayPace,
                         ::testing::Values(PaceCase{"154_01", 0}, PaceCase{"a24_01", 1}, PaceCase{"an2_01", 2},
                                           PaceCase{"mi8_01", 3}, PaceCase{"y42_01", 4}),
                         [](const auto& info) { return std::string(info.param.incident); });

}  // namespace
