// tevkit plot: round ticks on every axis, lines only from the records that carry the
// instruments, clock 1 across midnight, every label inside the chart, and PNG, SVG and PDF
// drawn with anti-aliased Cyrillic text.
#include <gtest/gtest.h>
#include <png.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "common/files.h"
#include "demo_data.h"
#include "formats/incident.h"
#include "platform/text/cp866.h"
#include "plot/chart_data.h"
#include "support/temp_directory.h"

namespace {

namespace fs = std::filesystem;
using namespace tevkit;

struct TickCase {
  double low, high;
  std::vector<double> ticks;
};

TEST(ChartTicks, AreRoundAndCoverTheValues) {
  const TickCase cases[] = {
      {0, 345, {0, 100, 200, 300, 400}},
      {-6, 11, {-10, -5, 0, 5, 10, 15}},
      {760, 760, {759, 760, 761}},  // a constant: an axis around it, in whole steps
      {0, 3, {0, 1, 2, 3}},
      {12, 612, {0, 200, 400, 600, 800}},
  };
  for (const TickCase& c : cases) EXPECT_EQ(plot::roundTicks(c.low, c.high, 6), c.ticks) << c.low << " " << c.high;
  EXPECT_EQ(plot::timeTicks(100, 400, 5, true), (std::vector<double>{60, 120, 180, 240, 300, 360, 420}));
  EXPECT_EQ(plot::clockLabel(86400 + 61), "00:01:01");
}

incident::Record recordOf(int kind, int airspeed, int hours, int minutes, int seconds, std::string text3 = "") {
  incident::Record r;
  r.w[incident::record_word::kKind] = static_cast<std::int16_t>(kind);
  r.w[incident::record_word::kAirspeed] = static_cast<std::int16_t>(airspeed);
  incident::setClock(r.w, 0, {hours, minutes, seconds});
  r.str[2] = std::move(text3);
  return r;
}

// A box (whose words mean no airspeed), then frames across midnight, one with a red message.
incident::Incident acrossMidnight() {
  incident::Incident model;
  model.name = "y42_01";
  model.InfoStr = std::string(text::cp866(u8"Як-42. Заход ночью").view());
  model.records = {recordOf(incident::kBoxRecord, 0, 23, 59, 58),
                   recordOf(1, 300, 23, 59, 58),
                   recordOf(1, 290, 23, 59, 59, std::string(text::cp866(u8".ПОЖАР").view())),
                   recordOf(incident::kInstrumentStep, 285, 0, 0, 0),
                   recordOf(1, 280, 0, 0, 0),
                   recordOf(1, 270, 0, 0, 2, "Норма")};
  return model;
}

TEST(ChartData, LinesFromTheInstrumentsRecordsOverClockOneAcrossMidnight) {
  const plot::Chart chart = plot::chartOf(acrossMidnight());
  ASSERT_TRUE(chart.clocks);
  EXPECT_EQ(chart.first, 86398);
  EXPECT_EQ(chart.last, 86402);
  const plot::Series& airspeed = chart.series[1];
  ASSERT_EQ(airspeed.points.size(), 5u) << "the box's words are no airspeed";
  EXPECT_EQ(airspeed.points.front().value, 300);
  EXPECT_EQ(airspeed.points[2].time, 86399);  // the step stands at the frame before it
  for (const double t : chart.timeTicks) {
    EXPECT_GE(t, chart.first);
    EXPECT_LE(t, chart.last);
  }
  ASSERT_EQ(chart.messages.size(), 2u);
  EXPECT_EQ(chart.messages[0].number, 1);
  EXPECT_TRUE(chart.messages[0].red);
  EXPECT_EQ(chart.messages[0].text, ".ПОЖАР");
  EXPECT_FALSE(chart.messages[1].red);
  EXPECT_EQ(chart.messages[1].time, 86402);
}

// The PNG's pixels as RGB.
std::vector<std::uint8_t> rgbOf(const fs::path& path, int& width, int& height) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
  image.format = PNG_FORMAT_RGB;
  std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return {};
  width = static_cast<int>(image.width);
  height = static_cast<int>(image.height);
  return pixels;
}

TEST(PlotCommand, WritesPngSvgAndPdfWithEveryLabelInsideAndSmoothCyrillic) {
  support::TempDirectory dir;
  auto model = acrossMidnight();
  // Ten minutes to the second, so that the last tick stands at the chart's right edge.
  model.records.push_back(recordOf(1, 260, 0, 10, 0));
  ASSERT_TRUE(writeFile(dir.path() / "y42_01.df", incident::writeIncident(model)));
  const std::string input = (dir.path() / "y42_01.df").string();
  const struct {
    const char* name;
    std::string starts;
  } outputs[] = {{"chart.png", "\x89PNG"}, {"chart.svg", "<?xml"}, {"chart.PDF", "%PDF"}};
  for (const auto& output : outputs) {
    std::string told;
    EXPECT_EQ(tevkittest::runTevkit("plot " + input + " " + (dir.path() / output.name).string(), &told), 0) << told;
    EXPECT_EQ(told, "") << "a warning, such as characters the font lacks";
    const auto bytes = readTextFile(dir.path() / output.name);
    ASSERT_TRUE(bytes) << output.name;
    EXPECT_EQ(bytes->rfind(output.starts, 0), 0u) << output.name;
  }
  int width = 0, height = 0;
  const auto rgb = rgbOf(dir.path() / "chart.png", width, height);
  ASSERT_EQ(width, 1280);
  ASSERT_GE(height, 720);
  // Nothing in the right margin: the last time label stands inside the chart.
  for (int y = 0; y < height; ++y)
    for (int x = width - 24; x < width; ++x)
      ASSERT_EQ(rgb[3 * (static_cast<std::size_t>(y) * width + x)], 255) << "ink at " << x << ", " << y;
  // The title, in Cyrillic, is set with the greys of anti-aliased glyphs.
  std::set<int> greys;
  for (int y = 0; y < 50; ++y)
    for (int x = 0; x < 600; ++x) greys.insert(rgb[3 * (static_cast<std::size_t>(y) * width + x)]);
  EXPECT_GT(greys.size(), 20u);

  std::string told;
  EXPECT_EQ(tevkittest::runTevkit("plot " + input + " " + (dir.path() / "chart.gif").string(), &told), 2);
  EXPECT_NE(told.find("a chart is written as .png, .svg or .pdf"), std::string::npos) << told;
}

}  // namespace
