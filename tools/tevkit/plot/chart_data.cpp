/*
 * Turns an incident's records into the numbers and texts of a chart, without drawing anything.
 * chartOf first settles one time per record, from the clocks if clockTimes accepts them and else
 * from the record's index, then collects instrument points and messages against those times. The
 * ticks come last, since they depend on the range of the collected values. Texts are passed
 * through toSourceText on the way.
 */
#include "plot/chart_data.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "common/source_text.h"

namespace tevkit::plot {
namespace {

namespace word = incident::record_word;

constexpr double kDay = 86400;
constexpr int kValueTicks = 6, kTimeTicks = 10;

// The ticks of step `step` that cover low to high.
std::vector<double> ticksOf(double low, double high, double step) {
  std::vector<double> ticks;
  // Rounds outward to whole steps: -5 to 300 by 100 gives -100 to 300. The 1e-9 keeps a quotient
  // that is a hair off a whole number from adding a tick.
  const double first = std::floor(low / step + 1e-9), last = std::ceil(high / step - 1e-9);
  for (double k = first; k <= last; ++k) ticks.push_back(k * step + 0.0);  // + 0.0: no "-0"
  return ticks;
}

bool carriesInstruments(int kind) { return incident::isDataFrame(kind) || incident::isInstrumentStep(kind); }

double clockSeconds(const incident::Record& r) {
  const incident::ClockReading c = incident::clockOf(r.w, 0);
  return c.hours * 3600.0 + c.minutes * 60.0 + c.seconds;
}

// Each record's place on the time axis: its data frame's clock 1, or that of the frame
// before it (the first frame's for the records before it); false when the clocks are not
// shown or run back other than across midnight.
bool clockTimes(const std::vector<incident::Record>& records, std::vector<double>& times) {
  // On false, times may be left partly filled; chartOf clears it before counting records instead.
  if (records.empty() || !incident::clocksShown(records[0].w)) return false;
  double time = 0, day = 0;
  bool any = false;
  for (const auto& r : records) {
    if (incident::isDataFrame(r.kind())) {
      double t = clockSeconds(r) + day;
      // A jump back of more than half a day counts as midnight: after 23:59:58 (86398), 00:00:01
      // becomes 86401, and later frames get the same extra day. A smaller step back fails the next
      // test.
      if (any && t < time - kDay / 2) t += kDay, day += kDay;  // past midnight
      if (any && t < time) return false;
      // Records before the first data frame were entered as 0 and now take its time.
      if (!any) std::fill(times.begin(), times.end(), t);
      time = t;
      any = true;
    }
    times.push_back(time);
  }
  // Equal first and last times would leave the axis without length, so they are refused as well.
  return any && times.back() > times.front();
}

}  // namespace

std::vector<double> roundTicks(double low, double high, int most) {
  if (high < low) std::swap(low, high);
  if (high - low < 1e-9) low -= 1, high += 1;  // a constant value gets an axis around it
  // The values are whole numbers: no step below 1.
  const double power = std::max(1.0, std::pow(10.0, std::floor(std::log10((high - low) / most))));
  // For 250 to 300 and most = 6, power is 1; steps 1, 2 and 5 give 51, 26 and 11 ticks, and step
  // 10 gives the 6 that fit.
  for (const double m : {1.0, 2.0, 5.0, 10.0}) {
    const auto ticks = ticksOf(low, high, m * power);
    if (static_cast<int>(ticks.size()) <= most + 1) return ticks;
  }
  // Reached when rounding outward adds too much: 5 to 64 by 10 runs from 0 to 70, 8 ticks where 7
  // are allowed, so step 20 gives 0 to 80.
  return ticksOf(low, high, 20 * power);
}

std::vector<double> timeTicks(double first, double last, int most, bool clock) {
  if (!clock) return roundTicks(first, last, most);
  static constexpr double kSteps[] = {1,   2,   5,    10,   15,   30,    60,    120,   300,
                                      600, 900, 1800, 3600, 7200, 10800, 21600, 43200, 86400};
  // Tests the span alone, so the outward rounding can add ticks past the ends; chartOf drops
  // those. A span of 1500 s gives steps of 300 s.
  for (const double step : kSteps)
    if ((last - first) / step <= most) return ticksOf(first, last, step);
  return ticksOf(first, last, kDay);
}

std::string clockLabel(double seconds) {
  const long s = static_cast<long>(std::llround(seconds)) % static_cast<long>(kDay);
  char text[16];
  std::snprintf(text, sizeof text, "%02ld:%02ld:%02ld", s / 3600, s / 60 % 60, s % 60);
  return text;
}

Chart chartOf(const incident::Incident& incident) {
  Chart chart;
  chart.title = toSourceText(incident.InfoStr);
  const auto& records = incident.records;
  std::vector<double> times;
  chart.clocks = clockTimes(records, times);
  if (!chart.clocks) {
    times.clear();
    for (std::size_t i = 0; i < records.size(); ++i) times.push_back(static_cast<double>(i));
  }
  // The order matters to the drawing, which picks colours by position.
  chart.series = {{"Вариометр, м/с", word::kVerticalSpeed, {}, {}},
                  {"Скорость, км/ч", word::kAirspeed, {}, {}},
                  {"Высота, м", word::kAltitude, {}, {}},
                  {"Барабан высотомера", word::kDrum, {}, {}}};
  for (std::size_t i = 0; i < records.size(); ++i) {
    const auto& r = records[i];
    if (!carriesInstruments(r.kind())) continue;
    for (Series& s : chart.series) s.points.push_back({times[i], static_cast<double>(r.w[s.word])});
    if (!incident::isDataFrame(r.kind())) continue;
    for (int window = 0; window < incident::kMessageWindows; ++window)
      if (!r.str[window].empty())
        chart.messages.push_back({static_cast<int>(chart.messages.size()) + 1, window,
                                  window == 2 && r.str[window][0] == '.', times[i], toSourceText(r.str[window])});
  }
  for (Series& s : chart.series) {
    // A series without points keeps 0 to 0, which roundTicks widens to the ticks -1, 0 and 1.
    double low = 0, high = 0;
    if (!s.points.empty()) {
      low = high = s.points.front().value;
      for (const Point& p : s.points) low = std::min(low, p.value), high = std::max(high, p.value);
    }
    s.ticks = roundTicks(low, high, kValueTicks);
  }
  // At least 1 long, because the drawing divides by last - first; a single record gives 0 to 1.
  if (!times.empty()) chart.first = times.front(), chart.last = std::max(times.back(), times.front() + 1);
  chart.timeTicks = timeTicks(chart.first, chart.last, kTimeTicks, chart.clocks);
  // The axis ends at the data: ticks beyond them are left out.
  std::erase_if(chart.timeTicks, [&](double t) { return t < chart.first - 1e-9 || t > chart.last + 1e-9; });
  return chart;
}

}  // namespace tevkit::plot
