#include "plot.h"

#include <algorithm>
#include <string>

#include "common/canvas.h"
#include "platform/text/cp866.h"

namespace tevkit {
namespace {

constexpr int kLeft = 88, kRight = 631, kTop = 18, kPanelHeight = 70, kPanelStep = 78;
constexpr int kMarkTop = 334;

}  // namespace

pcx::Image plotIncident(const incident::Incident& incident) {
  static constexpr auto kVs = text::cp866(u8"Вариометр");
  static constexpr auto kIas = text::cp866(u8"Скорость");
  static constexpr auto kAlt = text::cp866(u8"Высота");
  static constexpr auto kDrum = text::cp866(u8"Барабан");
  const struct {
    int word;
    std::string_view label;
    int colour;
  } series[] = {{5, kVs.view(), 1}, {6, kIas.view(), 4}, {7, kAlt.view(), 2}, {8, kDrum.view(), 5}};

  Canvas canvas(kPlotWidth, kPlotHeight, 15);
  canvas.text(8, 4, incident.InfoStr.substr(0, 78), 0);
  const auto& records = incident.records;
  const int n = static_cast<int>(records.size());
  auto xOf = [&](int i) { return n <= 1 ? kLeft : kLeft + (kRight - kLeft) * i / (n - 1); };

  for (int s = 0; s < 4; ++s) {
    const int top = kTop + s * kPanelStep, bottom = top + kPanelHeight;
    int low = 0, high = 1;
    for (const auto& r : records) {
      low = std::min<int>(low, r.w[series[s].word]);
      high = std::max<int>(high, r.w[series[s].word]);
    }
    auto yOf = [&](int v) { return bottom - static_cast<int>(static_cast<long>(v - low) * kPanelHeight / (high - low)); };
    canvas.frame(kLeft, top, kRight, bottom, 8);
    if (low < 0) canvas.line(kLeft, yOf(0), kRight, yOf(0), 7);
    canvas.text(4, top, series[s].label, series[s].colour);
    canvas.text(4, top + 12, std::to_string(high), 0);
    canvas.text(4, bottom - 8, std::to_string(low), 0);
    for (int i = 1; i < n; ++i)
      canvas.line(xOf(i - 1), yOf(records[i - 1].w[series[s].word]), xOf(i), yOf(records[i].w[series[s].word]),
                  series[s].colour);
    if (n == 1) canvas.point(xOf(0), yOf(records[0].w[series[s].word]), series[s].colour);
  }
  // Messages: crew blue, controller green, red messages red, each a tick at its record.
  canvas.frame(kLeft, kMarkTop, kRight, kMarkTop + 12, 8);
  for (int i = 0; i < n; ++i) {
    if (!incident::isDataFrame(records[i].kind())) continue;
    const auto& str = records[i].str;
    if (!str[0].empty()) canvas.line(xOf(i), kMarkTop + 1, xOf(i), kMarkTop + 4, 1);
    if (!str[1].empty()) canvas.line(xOf(i), kMarkTop + 5, xOf(i), kMarkTop + 8, 2);
    if (!str[2].empty()) canvas.line(xOf(i), kMarkTop + 9, xOf(i), kMarkTop + 11, str[2][0] == '.' ? 4 : 8);
  }
  return canvas.image();
}

}  // namespace tevkit
