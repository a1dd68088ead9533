#pragma once
// What the briefing chart of an incident shows, before it is drawn: the instruments' values
// over time with round ticks on every axis, and the messages in the order they come.

#include <string>
#include <vector>

#include "formats/incident.h"

namespace tevkit::plot {

// Round tick values for whole numbers: multiples of 1, 2 or 5 times a power of ten (1 at
// least), at most `most` steps, from the first at or below `low` to the first at or above
// `high`.
std::vector<double> roundTicks(double low, double high, int most);
// The same for a time axis in seconds: whole seconds, minutes or hours of a clock (1, 2, 5,
// 10, 15, 30 s, 1, 2, 5, 10, 15, 30 min, 1, 2 h ...) when `clock`, else round numbers.
std::vector<double> timeTicks(double first, double last, int most, bool clock);
// Seconds as a time of day, "07:45:00" (after midnight again from 24 h on).
std::string clockLabel(double seconds);

struct Point {
  double time;
  double value;
};

struct Series {
  const char* name;  // UTF-8, with the unit: "Скорость, км/ч"
  int word;          // of the record
  std::vector<Point> points;
  std::vector<double> ticks;  // the axis runs from the first to the last
};

struct Message {
  int number;        // from 1, in the order they come
  int window;        // 0 to 2
  bool red;          // window 3's alarm form, a text starting with "."
  double time;       // on the time axis
  std::string text;  // UTF-8
};

struct Chart {
  std::string title;    // UTF-8
  bool clocks = false;  // the time axis is clock 1; else it counts records
  double first = 0, last = 1;
  std::vector<double> timeTicks;
  std::vector<Series> series;  // vertical speed, airspeed, altitude, drum
  std::vector<Message> messages;
};

// Only the records that carry the instruments' values (data frames and instrument steps)
// make the lines: the others' words mean other things. Clock 1 stands on the time axis
// when the incident shows its clocks and they run on, across midnight too; else the
// records' numbers do.
Chart chartOf(const incident::Incident& incident);

}  // namespace tevkit::plot
