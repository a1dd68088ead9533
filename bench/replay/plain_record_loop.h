#pragma once
// The floor of the record loop: the work the replay does for each record of an incident of
// data frames, written plainly on the two pages. Each record is one read of its bytes; the
// two dials' needles are XOR lines on page 1, and each working dial goes to page 0 through
// one image buffer, as the replay copies it, by whole rows; track markers, message windows,
// the two clocks and the progress bar are rows filled at once and glyphs set bit by bit, at
// the places and with the colours the replay uses.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/machine/video.h"
#include "replay/incident_format.h"

namespace bench {

class PlainRecordLoop {
 public:
  // The incident file's bytes, as the replay reads them from disk.
  PlainRecordLoop(const std::string& path, machine::Page* pages);
  ~PlainRecordLoop();
  PlainRecordLoop(const PlainRecordLoop&) = delete;
  PlainRecordLoop& operator=(const PlainRecordLoop&) = delete;

  bool opened() const { return descriptor_ >= 0 && !positions_.empty(); }
  int records() const { return static_cast<int>(positions_.size()) - 1; }
  void replayOnce();

 private:
  struct Record {
    std::int16_t w[replay::incident_format::kRecordWords];
    std::string str[replay::incident_format::kRecordTexts];
  };
  struct Marker {
    int x = -1, y = -1;
    std::uint8_t under[3][3];
  };
  bool readRecord(int index, Record& record);
  void needle(int dial, int index);
  void marker(Marker& marker, int x, int y);
  void message(int window, const std::string& text, std::uint8_t colour);
  void text(int x, int y, const char* text, std::uint8_t colour);
  void fill(int page, int left, int top, int right, int bottom, std::uint8_t colour);

  int descriptor_ = -1;
  std::vector<std::uint32_t> positions_;  // of each record, and the end of the last
  std::vector<std::uint8_t> bytes_;
  std::vector<std::uint8_t> dialImage_;
  machine::Page* pages_;
  int lastNeedle_[2] = {-1, -1};
  Marker markers_[2];
  int idle_[3] = {};
};

}  // namespace bench
