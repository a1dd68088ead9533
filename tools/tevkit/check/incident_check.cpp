#include <cstdio>

#include "check/checks.h"
#include "common/files.h"
#include "formats/incident.h"
#include "platform/machine/dos.h"

namespace tevkit::check {
namespace {

using incident::Incident;
using incident::Record;

constexpr const char* kRectNames[] = {"track pane 1", "track pane 2", "message window 1", "message window 2",
                                      "message window 3"};

bool isColour(int value) { return value >= 0 && value <= 15; }
bool isPattern(int value) { return value >= 0 && value <= 11; }
int signedByte(int value) { return static_cast<std::int8_t>(static_cast<std::uint8_t>(value & 0xFF)); }
// The longest text a buffer of `bytes` holds, its terminating zero included.
std::string longest(std::size_t bytes) { return std::to_string(bytes - 1) + " characters"; }

constexpr std::string_view kLibraryExtension = ".pdf";

class IncidentCheck {
 public:
  IncidentCheck(const DataDirectory& directory, const std::string& file, Libraries& libraries, Problems& problems)
      : directory_(directory), file_(file), libraries_(libraries), problems_(problems) {}

  void run(std::span<const std::uint8_t> bytes, const std::optional<std::set<int>>& questionNumbers) {
    if (!incident::readIncident(file_, bytes, incident_, problems_)) return;
    header();
    libraryName_ = incident_.name + ".pdf";
    panes();
    clocksShown_ = !incident_.records.empty() && signedByte(incident_.records[0].w[19]) <= 24;
    for (std::size_t i = 0; i < incident_.records.size(); ++i) record(static_cast<int>(i), incident_.records[i]);
    companions(questionNumbers);
  }

 private:
  void note(std::size_t offset, const std::string& what) { problems_.atOffset(file_, offset, what); }

  void header() {
    if (incident_.lastRecord > incident::kMaxLastRecord)
      note(0, "lastRecord " + std::to_string(incident_.lastRecord) + " is above " + std::to_string(incident::kMaxLastRecord) +
                  ": at most " + std::to_string(incident::kMaxRecords) + " records are indexed");
    if (incident_.lastRecord < 0) note(0, "the incident holds no records");
    std::size_t at = 3;  // after lastRecord and the reserved byte
    if (incident_.name.size() + kLibraryExtension.size() >= incident::kNameBytes)
      note(at, "name \"" + incident_.name + "\" is longer than " + std::to_string(incident::kNameBytes - 1 - kLibraryExtension.size()) +
                   " characters, so name.pdf does not fit its " + std::to_string(incident::kNameBytes) + " bytes");
    else if (!dos::isShortName(incident_.name + ".pdf"))
      note(at, "name \"" + incident_.name + "\" does not make a DOS file name");
    at += incident_.name.size() + 1;
    if (incident_.InfoStr.size() >= incident::kInfoStrBytes) note(at, "title is longer than " + longest(incident::kInfoStrBytes));
    at += incident_.InfoStr.size() + 1;
    for (int i = 0; i < incident::kHeaderNameCount; ++i) {
      if (incident_.Name[i].size() >= incident::kParameterNameBytes)
        note(at, "parameter name " + std::to_string(i) + " is longer than " + longest(incident::kParameterNameBytes));
      at += incident_.Name[i].size() + 1;
    }
    layoutOffset_ = at;
  }

  void panes() {
    for (int r = 0; r < 5; ++r) {
      const auto rect = incident_.rect(4 * r);
      const bool given = r == 1 ? incident_.hasPane2() : rect.width != 0;
      if (given && (rect.width <= 0 || rect.height <= 0 || !insideScreen(rect.x, rect.y, rect.width, rect.height)))
        note(layoutOffset_ + 8 * r, std::string(kRectNames[r]) + " (" + std::to_string(rect.x) + ", " +
                                        std::to_string(rect.y) + ", " + std::to_string(rect.width) + ", " +
                                        std::to_string(rect.height) + ") is not inside the screen");
    }
    if (incident_.hasPane1()) picture(layoutOffset_, "v1.pcx", incident_.pane1Rect().x, incident_.pane1Rect().y);
    if (incident_.hasPane2()) picture(layoutOffset_ + 8, "v2.pcx", incident_.pane2Rect().x, incident_.pane2Rect().y);
  }

  // A picture of the incident's library shown with its top-left corner at (x, y).
  void picture(std::size_t offset, const std::string& name, int x, int y) {
    const auto found = libraries_.picture(libraryName_, name);
    if (!found.image) {
      note(offset, found.why);
      return;
    }
    if (!insideScreen(x, y, found.image->width, found.image->height))
      note(offset, name + " (" + std::to_string(found.image->width) + "x" + std::to_string(found.image->height) +
                       ") at (" + std::to_string(x) + ", " + std::to_string(y) + ") reaches outside the screen");
  }

  void record(int index, const Record& r) {
    const std::string which = "record " + std::to_string(index) + ": ";
    const int kind = r.kind();
    const std::size_t at = r.offset;
    std::size_t textAt = at + incident::kRecordWordBytes;
    for (int t = 0; t < incident::kRecordTexts; ++t) {
      if (r.str[t].size() >= incident::kRecordTextBytes)
        note(textAt, which + "text " + std::to_string(t + 1) + " is longer than " + longest(incident::kRecordTextBytes));
      textAt += r.str[t].size() + 1;
    }
    if (r.w[7] < 0) note(at + 14, which + "altitude " + std::to_string(r.w[7]) + " is below 0, off the altimeter");
    if (r.w[8] < 0 || r.w[8] > 999) note(at + 16, which + "drum value " + std::to_string(r.w[8]) + " is not 0 to 999");
    if (incident::isDataFrame(kind)) {
      dataFrame(which, r);
    } else if (kind == incident::kPictureRecord) {
      picture(at + incident::kRecordWordBytes, r.str[0], r.w[1], r.w[2]);
      if (r.w[5] == 1 && !insideScreen(r.w[1], r.w[2], r.w[3], r.w[4]))
        note(at + 6, which + "the area saved under the temporary picture is not inside the screen");
    } else if (kind == incident::kBoxRecord) {
      if (r.w[3] <= 0 || r.w[4] <= 0 || !insideScreen(r.w[1], r.w[2], r.w[3], r.w[4]))
        note(at + 2, which + "box is not inside the screen");
      if (!isColour(r.w[6]) || !isColour(r.w[8])) note(at + 12, which + "box colours are not 0 to 15");
      if (!isPattern(r.w[7])) note(at + 14, which + "fill pattern " + std::to_string(r.w[7]) + " is not 0 to 11");
    } else if (kind == incident::kCaptionRecord) {
      caption(which, r);
    } else if (!incident::isInstrumentStep(kind)) {
      note(at, which + "kind " + std::to_string(kind) + " does nothing but move the instruments");
    }
  }

  void dataFrame(const std::string& which, const Record& r) {
    const std::size_t at = r.offset;
    if (incident_.hasPane1() && r.w[1] != 0 && r.w[2] != 0) {
      const auto pane = incident_.pane1Rect();
      if (r.w[1] < 0 || r.w[2] < 0 || r.w[1] >= pane.width || r.w[2] >= pane.height)
        note(at + 2, which + "track point (" + std::to_string(r.w[1]) + ", " + std::to_string(r.w[2]) +
                         ") lies outside track pane 1");
    }
    if (incident_.hasPane2() && (r.w[3] != 0 || r.w[4] != 0)) {
      const auto pane = incident_.pane2Rect();
      if (r.w[3] < 0 || r.w[4] < 0 || r.w[3] >= pane.width || r.w[4] >= pane.height)
        note(at + 6, which + "track point (" + std::to_string(r.w[3]) + ", " + std::to_string(r.w[4]) +
                         ") lies outside track pane 2");
    }
    for (int t = 0; t < 3; ++t)
      if (!r.str[t].empty() && incident_.messageRect(t).width == 0)
        note(at + incident::kRecordWordBytes, which + "a message for window " + std::to_string(t + 1) + ", which the layout does not give");
    if (!clocksShown_) return;
    for (int clock = 0; clock < 2; ++clock) {
      const int word = clock == 0 ? 19 : 20;
      const int hours = signedByte(r.w[word]), minutes = signedByte(r.w[word] >> 8);
      const int seconds = signedByte(r.w[18] >> (8 * clock));
      if (hours < 0 || hours > 99 || minutes < 0 || minutes > 59 || seconds < 0 || seconds > 59) {
        char text[40];
        std::snprintf(text, sizeof text, "clock %d reads %d:%d:%d", clock + 1, hours, minutes, seconds);
        note(at + 2 * word, which + text);
      }
    }
  }

  void caption(const std::string& which, const Record& r) {
    const std::size_t at = r.offset;
    if (!insideScreen(r.w[1], r.w[2], 8, 8)) note(at + 2, which + "caption does not start inside the screen");
    if (!isColour(r.w[5])) note(at + 10, which + "text colour " + std::to_string(r.w[5]) + " is not 0 to 15");
    if (r.str[0].empty()) note(at + incident::kRecordWordBytes, which + "caption without text");
    if (r.w[8] != 1) {
      if (r.w[1] + 8 * static_cast<int>(r.str[0].size()) > kScreenWidth)
        note(at + incident::kRecordWordBytes, which + "caption runs past the right edge of the screen");
      return;
    }
    if (r.w[6] < 2 || r.w[7] < 1 || !insideScreen(r.w[1], r.w[2], 8 * r.w[6] + 1, 14 * r.w[7] + 1))
      note(at + 12, which + "text block of " + std::to_string(r.w[6]) + " columns and " + std::to_string(r.w[7]) +
                        " lines is not inside the screen");
    else if (static_cast<int>(r.str[0].size()) > (r.w[6] - 1) * r.w[7])
      note(at + incident::kRecordWordBytes, which + "text is longer than its block of " + std::to_string(r.w[7]) + " lines");
    if (!isColour(r.w[9]) || !isPattern(r.w[10])) note(at + 18, which + "text block fill colour or pattern out of range");
  }

  void companions(const std::optional<std::set<int>>& questionNumbers) {
    const std::string stem = std::filesystem::path(file_).stem().string();
    const std::string pagesName = incident_.name.substr(0, incident_.name.find('.')).substr(0, 8) + ".tdf";
    if (const auto path = directory_.find(pagesName))
      if (const auto bytes = readFile(*path)) checkTextPages(path->filename().string(), *bytes, libraryName_, libraries_, problems_);
    if (const auto path = directory_.find(stem + ".snd")) {
      if (const auto bytes = readFile(*path))
        checkSoundIndex(directory_, path->filename().string(), *bytes, stem.substr(0, 7) + "s",
                        static_cast<int>(incident_.records.size()) - 1, problems_);
    }
    if (const auto path = directory_.find(stem + ".cdf")) {
      if (const auto bytes = readFile(*path)) checkCaseList(path->filename().string(), *bytes, questionNumbers, problems_);
    } else {
      note(0, "there is no question list " + stem + ".cdf for the knowledge test");
    }
  }

  const DataDirectory& directory_;
  const std::string& file_;
  Libraries& libraries_;
  Problems& problems_;
  Incident incident_;
  std::string libraryName_;
  std::size_t layoutOffset_ = 0;
  bool clocksShown_ = false;
};

}  // namespace

void checkIncident(const DataDirectory& directory, const std::string& file, Libraries& libraries,
                   const std::optional<std::set<int>>& questionNumbers, Problems& problems) {
  const auto path = directory.find(file);
  const auto bytes = path ? readFile(*path) : std::nullopt;
  if (!bytes) {
    problems.atOffset(file, 0, "cannot be read");
    return;
  }
  IncidentCheck(directory, file, libraries, problems).run(*bytes, questionNumbers);
}

}  // namespace tevkit::check
