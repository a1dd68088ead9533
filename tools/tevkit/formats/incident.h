#pragma once
// Incident files (".df"): a header and records of 21 words and three '@'-terminated
// texts, texts in code page 866. The readable source:
//
//   incident
//   name "154_01"                      the header's name: the incident's library without ".pdf"
//   title "Ту-154Б. Отказ двигателя"   InfoStr, the catalogue's title
//   param 14 "МСК"                     Name[0]..Name[15]; 14 and 15 label the clocks
//   pane1 248 38 387 197               layout: pane1 pane2 message1 message2 message3 (x y w h)
//   records
//   frame x1=10 y1=20 x2=5 y2=80 vs=0 ias=0 alt=0 drum=0 clock1=07:45:00 clock2=00:00:00 "crew" "atc" ".alarm"
//   picture x=0 y=0 w=0 h=0 temp=1 vs=0 ias=0 alt=0 drum=0 "p01.pcx"
//
// A record line starts with its kind (picture 0, frame 1, step 200, caption 254, box 255, or
// any number), then words as key=value (the kind's names, or wN for word N) and up to three
// texts. Words not given are 0.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/problems.h"
#include "replay/incident_format.h"

namespace tevkit::incident {

using namespace replay::incident_format;

struct Record {
  std::array<std::int16_t, kRecordWords> w{};
  std::array<std::string, kRecordTexts> str;  // code page 866
  std::size_t offset = 0;                     // in the file it was read from
  int line = 0;                               // in the source it was parsed from
  int kind() const { return w[record_word::kKind]; }
};

struct Rect {
  int x = 0, y = 0, width = 0, height = 0;
};

struct Incident {
  std::int16_t lastRecord = -1;  // as read; written as the number of records less one
  std::string name;              // code page 866, like every text here
  std::string InfoStr;
  std::array<std::string, kHeaderNameCount> Name;
  std::array<std::int16_t, kLayoutWords> layout{};
  std::vector<Record> records;
  // The source lines of the header's items, when parsed from a source (0: not given).
  struct Lines {
    int name = 0, title = 0;
    std::array<int, kHeaderNameCount> Name{};
    std::array<int, 5> rects{};  // pane1 pane2 message1 message2 message3
  } lines;

  Rect rect(int first) const { return {layout[first], layout[first + 1], layout[first + 2], layout[first + 3]}; }
  Rect pane1Rect() const { return rect(kPane1Rect); }
  Rect pane2Rect() const { return rect(kPane2Rect); }
  Rect messageRect(int window) const { return rect(kMessage1Rect + 4 * window); }
  bool hasPane1() const { return pane1Rect().width != 0; }
  bool hasPane2() const { return pane2Rect().width != 0 && pane2Rect().height != 0; }
};

// Reads a whole incident file. Notes where it is cut short (then returns false, keeping
// what it read) and bytes after the last record.
bool readIncident(const std::string& file, std::span<const std::uint8_t> bytes, Incident& incident, Problems& problems);
std::vector<std::uint8_t> writeIncident(const Incident& incident);

std::string incidentSource(const Incident& incident);
bool parseIncidentSource(const std::string& file, std::string_view text, Incident& incident, Problems& problems);

}  // namespace tevkit::incident
