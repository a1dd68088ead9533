#include "plot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "common/canvas.h"
#include "platform/text/cp866.h"

namespace tevkit {
namespace {

// Twice the screen's resolution, for a slide: four panels over the time axis, the
// messages' ticks below them and a legend at the foot.
constexpr int kLeft = 176, kRight = 1262, kTop = 44, kPanelHeight = 118, kPanelStep = 134;
constexpr int kMarkTop = kTop + 4 * kPanelStep, kMarkHeight = 36;
constexpr int kAxisY = kMarkTop + kMarkHeight;
constexpr int kLegendY = kAxisY + 40;

constexpr int kGrid = 7, kFrame = 8, kInk = 0;
constexpr int kCrew = 1, kController = 2, kWindow3 = 8, kRed = 4;

// Seconds of clock 1 of a record, as the information line shows it.
long clockSeconds(const incident::Record& r) {
  const incident::ClockReading time = incident::clockOf(r.w, 0);
  return time.hours * 3600L + time.minutes * 60L + time.seconds;
}

std::string clockText(long seconds) {
  char text[16];
  seconds = ((seconds % 86400) + 86400) % 86400;
  std::snprintf(text, sizeof text, "%02ld:%02ld:%02ld", seconds / 3600, seconds / 60 % 60, seconds % 60);
  return text;
}

// Where each record stands on the time axis: the clock of its data frame, or of the frame
// before it for the other kinds. Without clocks (record 0's hours above 24, so the
// program shows none) or with clocks that run back, the axis counts records.
struct TimeAxis {
  std::vector<double> at;  // per record
  double first = 0, last = 1;
  bool clocks = false;
};

TimeAxis timeAxis(const std::vector<incident::Record>& records) {
  TimeAxis axis;
  const bool shown = !records.empty() && incident::clocksShown(records[0].w);
  std::vector<double> times;
  bool haveTime = false, ordered = shown;
  double time = 0;
  for (const auto& r : records) {
    if (incident::isDataFrame(r.kind())) {
      const double t = static_cast<double>(clockSeconds(r));
      if (haveTime && t < time) ordered = false;
      if (!haveTime) {
        for (double& earlier : times) earlier = t;  // records before the first frame stand at its time
      }
      time = t;
      haveTime = true;
    }
    times.push_back(time);
  }
  axis.clocks = ordered && haveTime && times.back() > times.front();
  if (axis.clocks) {
    axis.at = times;
  } else {
    for (std::size_t i = 0; i < records.size(); ++i) axis.at.push_back(static_cast<double>(i));
  }
  axis.first = axis.at.empty() ? 0 : axis.at.front();
  axis.last = axis.at.empty() || axis.at.back() <= axis.first ? axis.first + 1 : axis.at.back();
  return axis;
}

// A tick spacing of 1, 2 or 5 times a power of ten (or whole minutes on a clock) giving at
// most `ticks` ticks over `span`.
double tickStep(double span, int ticks, bool clock) {
  static constexpr double kClockSteps[] = {1, 2, 5, 10, 15, 30, 60, 120, 300, 600, 900, 1800, 3600};
  if (clock) {
    for (const double s : kClockSteps)
      if (span / s <= ticks) return s;
    return 7200;
  }
  double power = 1;
  while (span / power > ticks * 10) power *= 10;
  for (const double m : {0.1, 0.2, 0.5, 1.0, 2.0, 5.0, 10.0})
    if (span / (power * m) <= ticks) return std::max(1.0, power * m);
  return power * 10;
}

}  // namespace

pcx::Image plotIncident(const incident::Incident& incident) {
  static constexpr auto kVs = text::cp866(u8"Вариометр, м/с");
  static constexpr auto kIas = text::cp866(u8"Скорость, км/ч");
  static constexpr auto kAlt = text::cp866(u8"Высота, м");
  static constexpr auto kDrum = text::cp866(u8"Барабан");
  static constexpr auto kMessages = text::cp866(u8"Сообщения");
  static constexpr auto kClockAxis = text::cp866(u8"Время (часы 1)");
  static constexpr auto kRecordAxis = text::cp866(u8"Запись");
  static constexpr auto kCrewLegend = text::cp866(u8"окно 1 (экипаж)");
  static constexpr auto kControllerLegend = text::cp866(u8"окно 2 (диспетчер)");
  static constexpr auto kWindow3Legend = text::cp866(u8"окно 3");
  static constexpr auto kRedLegend = text::cp866(u8"окно 3, красное");
  const struct {
    int word;
    std::string_view label;
    int colour;
  } series[] = {{5, kVs.view(), 1}, {6, kIas.view(), 4}, {7, kAlt.view(), 2}, {8, kDrum.view(), 5}};

  Canvas canvas(kPlotWidth, kPlotHeight, 15);
  canvas.text(16, 10, incident.InfoStr.substr(0, 75), kInk, 2);
  const auto& records = incident.records;
  const TimeAxis axis = timeAxis(records);
  auto xOf = [&](double t) {
    return kLeft + static_cast<int>((kRight - kLeft) * (t - axis.first) / (axis.last - axis.first));
  };

  // The time axis and its grid over every panel.
  const double step = tickStep(axis.last - axis.first, 10, axis.clocks);
  for (double t = std::ceil(axis.first / step) * step; t <= axis.last + 1e-9; t += step) {
    const int x = xOf(t);
    for (int y = kTop; y <= kAxisY; y += 4) canvas.point(x, y, kGrid);
    canvas.line(x, kAxisY, x, kAxisY + 5, kInk);
    const std::string label = axis.clocks ? clockText(static_cast<long>(t)) : std::to_string(static_cast<long>(t));
    canvas.text(x - 4 * static_cast<int>(label.size()), kAxisY + 9, label, kInk);
  }
  canvas.line(kLeft, kAxisY, kRight, kAxisY, kInk);
  const auto axisName = axis.clocks ? kClockAxis.view() : kRecordAxis.view();
  canvas.text(kRight - 8 * static_cast<int>(axisName.size()), kAxisY + 22, axisName, kInk);

  for (int s = 0; s < 4; ++s) {
    const int top = kTop + s * kPanelStep, bottom = top + kPanelHeight;
    int low = 0, high = 1;
    for (const auto& r : records) {
      low = std::min<int>(low, r.w[series[s].word]);
      high = std::max<int>(high, r.w[series[s].word]);
    }
    auto yOf = [&](int v) {
      return bottom - static_cast<int>(static_cast<long>(v - low) * kPanelHeight / (high - low));
    };
    canvas.frame(kLeft, top, kRight, bottom, kFrame);
    if (low < 0) canvas.line(kLeft, yOf(0), kRight, yOf(0), kGrid);
    canvas.text(8, top, series[s].label, series[s].colour);
    canvas.text(kLeft - 8 - 8 * static_cast<int>(std::to_string(high).size()), top + 2, std::to_string(high), kInk);
    canvas.text(kLeft - 8 - 8 * static_cast<int>(std::to_string(low).size()), bottom - 9, std::to_string(low), kInk);
    for (std::size_t i = 1; i < records.size(); ++i) {
      const int x1 = xOf(axis.at[i - 1]), x2 = xOf(axis.at[i]);
      const int y1 = yOf(records[i - 1].w[series[s].word]), y2 = yOf(records[i].w[series[s].word]);
      canvas.line(x1, y1, x2, y2, series[s].colour);
      canvas.line(x1, y1 + 1, x2, y2 + 1, series[s].colour);  // two pixels thick, as the screen's one at twice its size
    }
    if (records.size() == 1) canvas.disc(xOf(axis.at[0]), yOf(records[0].w[series[s].word]), 2, series[s].colour);
  }

  // Messages: a tick at each data frame that brings one, a row per window.
  canvas.frame(kLeft, kMarkTop, kRight, kMarkTop + kMarkHeight - 4, kFrame);
  canvas.text(8, kMarkTop + 12, kMessages.view(), kInk);
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (!incident::isDataFrame(records[i].kind())) continue;
    const auto& str = records[i].str;
    const int x = xOf(axis.at[i]);
    if (!str[0].empty()) canvas.fill(x, kMarkTop + 2, x + 1, kMarkTop + 10, kCrew);
    if (!str[1].empty()) canvas.fill(x, kMarkTop + 12, x + 1, kMarkTop + 20, kController);
    if (!str[2].empty()) canvas.fill(x, kMarkTop + 22, x + 1, kMarkTop + 30, str[2][0] == '.' ? kRed : kWindow3);
  }
  const struct {
    std::string_view label;
    int colour;
  } legend[] = {{kCrewLegend.view(), kCrew},
                {kControllerLegend.view(), kController},
                {kWindow3Legend.view(), kWindow3},
                {kRedLegend.view(), kRed}};
  int x = kLeft;
  for (const auto& item : legend) {
    canvas.fill(x, kLegendY, x + 15, kLegendY + 9, item.colour);
    canvas.text(x + 22, kLegendY + 1, item.label, kInk);
    x += 22 + 8 * static_cast<int>(item.label.size()) + 40;
  }
  return canvas.image();
}

}  // namespace tevkit
