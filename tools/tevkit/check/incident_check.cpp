#include <cstdio>

#include "check/checks.h"
#include "check/glyph_signs.h"
#include "common/files.h"
#include "formats/incident.h"
#include "formats/sound_index.h"
#include "platform/machine/dos.h"

namespace tevkit::check {
namespace {

using incident::Incident;
using incident::Record;

constexpr const char* kRectNames[] = {"track pane 1", "track pane 2", "message window 1", "message window 2",
                                      "message window 3"};
constexpr std::string_view kLibraryExtension = ".pdf";

// The values the instruments show: beyond them a needle stands at a stop or points at a
// wrong mark (the variometer's index 0 stands for every value outside -30 to 30).
constexpr int kMinVerticalSpeed = -30, kMaxVerticalSpeed = 30;
constexpr int kMaxAirspeed = 809;  // from 810 on the needle stands at its last mark
constexpr int kMaxDrum = 999;

bool isColour(int value) { return value >= 0 && value <= 15; }
bool isPattern(int value) { return value >= 0 && value <= 11; }
int signedByte(int value) { return static_cast<std::int8_t>(static_cast<std::uint8_t>(value & 0xFF)); }
// The longest text a buffer of `bytes` holds, its terminating zero included.
std::string longest(std::size_t bytes) { return std::to_string(bytes - 1) + " characters"; }

// The characters a message window shows: putBoxText writes (w - 8) / 8 + 1 a line, lines
// 14 pixels apart from y + 5, and the window ends at y + h.
int messageRoom(const incident::Rect& window) {
  if (window.width < 8 || window.height < 13) return 0;
  return ((window.width - 8) / 8 + 1) * ((window.height - 13) / 14 + 1);
}

// The findings of one incident, told at their lines of its source when the check has it, at
// their offsets in the file otherwise.
class IncidentCheck {
 public:
  IncidentCheck(const std::string& file, const std::string& sourceFile, const Incident& incident, Libraries* libraries,
                Problems& problems)
      : file_(file), sourceFile_(sourceFile), incident_(incident), libraries_(libraries), problems_(problems) {}

  void run() {
    header();
    libraryName_ = incident_.name + std::string(kLibraryExtension);
    panes();
    clocksShown_ = !incident_.records.empty() && signedByte(incident_.records[0].w[19]) <= 24;
    for (std::size_t i = 0; i < incident_.records.size(); ++i) record(static_cast<int>(i), incident_.records[i]);
  }

 private:
  void note(int line, std::size_t offset, const std::string& what) {
    if (!sourceFile_.empty() && (line > 0 || file_.empty()))
      problems_.atLine(sourceFile_, line > 0 ? line : 1, what);
    else
      problems_.atOffset(file_, offset, what);
  }
  void shownText(int line, std::size_t offset, const std::string& which, const std::string& text) {
    findMisshownCharacters(text,
                           [&](std::size_t at, const std::string& what) { note(line, offset + at, which + what); });
  }

  void header() {
    const auto& lines = incident_.lines;
    if (incident_.lastRecord > incident::kMaxLastRecord || incident_.records.size() > incident::kMaxRecords)
      note(0, 0,
           "more than " + std::to_string(incident::kMaxRecords) + " records: only the first " +
               std::to_string(incident::kMaxRecords) + " are indexed");
    if (incident_.records.empty()) note(0, 0, "the incident holds no records");
    std::size_t at = 3;  // after lastRecord and the reserved byte
    if (incident_.name.size() + kLibraryExtension.size() >= incident::kNameBytes)
      note(lines.name, at,
           "name \"" + incident_.name + "\" is longer than " +
               std::to_string(incident::kNameBytes - 1 - kLibraryExtension.size()) +
               " characters, so name.pdf does not fit its " + std::to_string(incident::kNameBytes) + " bytes");
    else if (!dos::isShortName(incident_.name + std::string(kLibraryExtension)))
      note(lines.name, at, "name \"" + incident_.name + "\" does not make a DOS file name");
    at += incident_.name.size() + 1;
    if (incident_.InfoStr.size() >= incident::kInfoStrBytes)
      note(lines.title, at, "title is longer than " + longest(incident::kInfoStrBytes));
    shownText(lines.title, at, "title: ", incident_.InfoStr);
    at += incident_.InfoStr.size() + 1;
    for (int i = 0; i < incident::kHeaderNameCount; ++i) {
      if (incident_.Name[i].size() >= incident::kParameterNameBytes)
        note(lines.Name[i], at,
             "parameter name " + std::to_string(i) + " is longer than " + longest(incident::kParameterNameBytes));
      if (i >= 14) shownText(lines.Name[i], at, "clock label " + std::to_string(i - 13) + ": ", incident_.Name[i]);
      at += incident_.Name[i].size() + 1;
    }
    layoutOffset_ = at;
  }

  void panes() {
    for (int r = 0; r < 5; ++r) {
      const auto rect = incident_.rect(4 * r);
      const bool given = r == 1 ? incident_.hasPane2() : rect.width != 0;
      if (given && (rect.width <= 0 || rect.height <= 0 || !insideScreen(rect.x, rect.y, rect.width, rect.height)))
        note(incident_.lines.rects[r], layoutOffset_ + 8 * r,
             std::string(kRectNames[r]) + " (" + std::to_string(rect.x) + ", " + std::to_string(rect.y) + ", " +
                 std::to_string(rect.width) + ", " + std::to_string(rect.height) + ") is not inside the screen");
    }
    if (incident_.hasPane1())
      picture(incident_.lines.rects[0], layoutOffset_, "v1.pcx", incident_.pane1Rect().x, incident_.pane1Rect().y);
    if (incident_.hasPane2())
      picture(incident_.lines.rects[1], layoutOffset_ + 8, "v2.pcx", incident_.pane2Rect().x, incident_.pane2Rect().y);
  }

  // A picture of the incident's library shown with its top-left corner at (x, y).
  void picture(int line, std::size_t offset, const std::string& name, int x, int y, const std::string& which = "") {
    if (!libraries_) return;
    const auto found = libraries_->picture(libraryName_, name);
    if (!found.image) {
      note(line, offset, which + found.why);
      return;
    }
    if (!insideScreen(x, y, found.image->width, found.image->height))
      note(line, offset,
           which + name + " (" + std::to_string(found.image->width) + "x" + std::to_string(found.image->height) +
               ") at (" + std::to_string(x) + ", " + std::to_string(y) + ") reaches outside the screen");
  }

  void record(int index, const Record& r) {
    const std::string which = "record " + std::to_string(index) + ": ";
    auto noteAt = [&](std::size_t field, const std::string& what) { note(r.line, r.offset + field, which + what); };
    const int kind = r.kind();
    std::size_t textAt = incident::kRecordWordBytes;
    for (int t = 0; t < incident::kRecordTexts; ++t) {
      textOffset_[t] = textAt;
      if (r.str[t].size() >= incident::kRecordTextBytes)
        noteAt(textAt, "text " + std::to_string(t + 1) + " is longer than " + longest(incident::kRecordTextBytes));
      textAt += r.str[t].size() + 1;
    }
    instruments(r, noteAt);
    if (incident::isDataFrame(kind)) {
      dataFrame(r, noteAt);
    } else if (kind == incident::kPictureRecord) {
      picture(r.line, r.offset + textOffset_[0], r.str[0], r.w[1], r.w[2], which);
      if (r.w[5] == 1 && !insideScreen(r.w[1], r.w[2], r.w[3], r.w[4]))
        noteAt(6, "the area saved under the temporary picture is not inside the screen");
    } else if (kind == incident::kBoxRecord) {
      if (r.w[3] <= 0 || r.w[4] <= 0 || !insideScreen(r.w[1], r.w[2], r.w[3], r.w[4]))
        noteAt(2, "box is not inside the screen");
      if (!isColour(r.w[6]) || !isColour(r.w[8])) noteAt(12, "box colours are not 0 to 15");
      if (!isPattern(r.w[7])) noteAt(14, "fill pattern " + std::to_string(r.w[7]) + " is not 0 to 11");
    } else if (kind == incident::kCaptionRecord) {
      caption(r, noteAt);
    } else if (!incident::isInstrumentStep(kind)) {
      noteAt(0, "kind " + std::to_string(kind) + " does nothing but move the instruments");
    }
  }

  template <typename Note>
  void instruments(const Record& r, Note& noteAt) {
    if (r.w[5] < kMinVerticalSpeed || r.w[5] > kMaxVerticalSpeed)
      noteAt(10, "vertical speed " + std::to_string(r.w[5]) + " is not " + std::to_string(kMinVerticalSpeed) + " to " +
                     std::to_string(kMaxVerticalSpeed) + ": the variometer shows it at its stop");
    if (r.w[6] < 0 || r.w[6] > kMaxAirspeed)
      noteAt(12, "airspeed " + std::to_string(r.w[6]) + " is not 0 to " + std::to_string(kMaxAirspeed) +
                     ": the needle stands at its stop");
    if (r.w[7] < 0) noteAt(14, "altitude " + std::to_string(r.w[7]) + " is below 0, off the altimeter");
    if (r.w[8] < 0 || r.w[8] > kMaxDrum) noteAt(16, "drum value " + std::to_string(r.w[8]) + " is not 0 to 999");
  }

  template <typename Note>
  void dataFrame(const Record& r, Note& noteAt) {
    if (incident_.hasPane1() && r.w[1] != 0 && r.w[2] != 0) {
      const auto pane = incident_.pane1Rect();
      if (r.w[1] < 0 || r.w[2] < 0 || r.w[1] >= pane.width || r.w[2] >= pane.height)
        noteAt(2, "track point (" + std::to_string(r.w[1]) + ", " + std::to_string(r.w[2]) +
                      ") lies outside track pane 1 (" + std::to_string(pane.width) + " x " +
                      std::to_string(pane.height) + ")");
    }
    if (incident_.hasPane2() && (r.w[3] != 0 || r.w[4] != 0)) {
      const auto pane = incident_.pane2Rect();
      if (r.w[3] < 0 || r.w[4] < 0 || r.w[3] >= pane.width || r.w[4] >= pane.height)
        noteAt(6, "track point (" + std::to_string(r.w[3]) + ", " + std::to_string(r.w[4]) +
                      ") lies outside track pane 2 (" + std::to_string(pane.width) + " x " +
                      std::to_string(pane.height) + ")");
    }
    for (int t = 0; t < incident::kRecordTexts; ++t) {
      if (r.str[t].empty()) continue;
      const auto window = incident_.messageRect(t);
      const std::string name = "message " + std::to_string(t + 1) + ": ";
      if (window.width == 0) {
        noteAt(textOffset_[t], "a message for window " + std::to_string(t + 1) + ", which the layout does not give");
        continue;
      }
      if (const int room = messageRoom(window); static_cast<int>(r.str[t].size()) > room)
        noteAt(textOffset_[t], name + std::to_string(r.str[t].size()) + " characters run below message window " +
                                   std::to_string(t + 1) + ", which shows " + std::to_string(room));
      findMisshownCharacters(
          r.str[t], [&](std::size_t at, const std::string& what) { noteAt(textOffset_[t] + at, name + what); });
    }
    if (!clocksShown_) return;
    for (int clock = 0; clock < 2; ++clock) {
      const int word = clock == 0 ? 19 : 20;
      const int hours = signedByte(r.w[word]), minutes = signedByte(r.w[word] >> 8);
      const int seconds = signedByte(r.w[18] >> (8 * clock));
      if (hours < 0 || hours > 23 || minutes < 0 || minutes > 59 || seconds < 0 || seconds > 59) {
        char text[64];
        std::snprintf(text, sizeof text, "clock %d reads %02d:%02d:%02d, not a time of day", clock + 1, hours, minutes,
                      seconds);
        noteAt(2 * word, text);
      }
    }
  }

  template <typename Note>
  void caption(const Record& r, Note& noteAt) {
    const std::size_t textAt = textOffset_[0];
    if (!insideScreen(r.w[1], r.w[2], 8, 8)) noteAt(2, "caption does not start inside the screen");
    if (!isColour(r.w[5])) noteAt(10, "text colour " + std::to_string(r.w[5]) + " is not 0 to 15");
    if (r.str[0].empty()) noteAt(textAt, "caption without text");
    findMisshownCharacters(r.str[0],
                           [&](std::size_t at, const std::string& what) { noteAt(textAt + at, "caption: " + what); });
    if (r.w[8] != 1) {
      if (r.w[1] + 8 * static_cast<int>(r.str[0].size()) > kScreenWidth)
        noteAt(textAt, "caption runs past the right edge of the screen");
      return;
    }
    if (r.w[6] < 2 || r.w[7] < 1 || !insideScreen(r.w[1], r.w[2], 8 * r.w[6] + 1, 14 * r.w[7] + 1))
      noteAt(12, "text block of " + std::to_string(r.w[6]) + " columns and " + std::to_string(r.w[7]) +
                     " lines is not inside the screen");
    else if (static_cast<int>(r.str[0].size()) > (r.w[6] - 1) * r.w[7])
      noteAt(textAt, "text is longer than its block of " + std::to_string(r.w[7]) + " lines");
    if (!isColour(r.w[9]) || !isPattern(r.w[10])) noteAt(18, "text block fill colour or pattern out of range");
  }

  const std::string& file_;
  const std::string& sourceFile_;
  const Incident& incident_;
  Libraries* libraries_;
  Problems& problems_;
  std::string libraryName_;
  std::size_t layoutOffset_ = 0;
  std::size_t textOffset_[incident::kRecordTexts] = {};
  bool clocksShown_ = false;
};

// The source's lines, given to the incident read from the file, when the source is the one
// the file was built from (a build of it gives the same bytes).
bool takeSourceLines(const std::filesystem::path& source, Incident& incident, Problems& problems) {
  const auto text = readTextFile(source);
  if (!text) return false;
  Problems ignored;
  Incident parsed;
  if (!incident::parseIncidentSource(source.string(), *text, parsed, ignored) ||
      incident::writeIncident(parsed) != incident::writeIncident(incident)) {
    problems.atLine(source.string(), 1, "is not the source of the incident file checked: told at offsets instead");
    return false;
  }
  for (std::size_t i = 0; i < incident.records.size(); ++i) incident.records[i].line = parsed.records[i].line;
  incident.lines = parsed.lines;
  return true;
}

}  // namespace

void checkIncidentValues(const std::string& sourceFile, const Incident& incident, Problems& problems) {
  IncidentCheck("", sourceFile, incident, nullptr, problems).run();
}

void checkIncident(const DataDirectory& directory, const std::string& file, Libraries& libraries,
                   const std::optional<std::set<int>>& questionNumbers, const SourceFolder* sources,
                   Problems& problems) {
  const auto path = directory.find(file);
  std::string why = "no such file";
  const auto bytes = path ? readFile(*path, &why) : std::nullopt;
  if (!bytes) {
    problems.atOffset(file, 0, why);
    return;
  }
  Incident incident;
  if (!incident::readIncident(file, *bytes, incident, problems)) return;
  const std::string stem = std::filesystem::path(file).stem().string();
  std::string sourceFile;
  if (sources)
    if (const auto source = sources->find(stem + ".incident"); source && takeSourceLines(*source, incident, problems))
      sourceFile = source->string();
  IncidentCheck(file, sourceFile, incident, &libraries, problems).run();

  const std::string libraryName = incident.name + std::string(kLibraryExtension);
  const std::string pagesName = incident.name.substr(0, incident.name.find('.')).substr(0, 8) + ".tdf";
  if (const auto pagesPath = directory.find(pagesName))
    if (const auto pagesBytes = readFile(*pagesPath)) {
      const auto source =
          sources ? sources->find(std::filesystem::path(pagesName).stem().string() + ".pages") : std::nullopt;
      checkTextPages(source ? source->string() : pagesPath->filename().string(), *pagesBytes, libraryName, &libraries,
                     problems);
    }
  if (const auto soundsPath = directory.find(stem + ".snd")) {
    if (const auto soundBytes = readFile(*soundsPath)) {
      const auto source = sources ? sources->find(stem + ".sounds") : std::nullopt;
      checkSoundIndex(&directory, soundsPath->filename().string(), *soundBytes, source ? source->string() : "",
                      stem.substr(0, 7) + "s", static_cast<int>(incident.records.size()) - 1, problems);
    }
  }
  if (const auto casesPath = directory.find(stem + ".cdf")) {
    if (const auto caseBytes = readFile(*casesPath))
      checkCaseList(casesPath->filename().string(), *caseBytes, questionNumbers, problems);
  } else {
    problems.atOffset(file, 0, "there is no question list " + stem + ".cdf for the knowledge test");
  }
}

}  // namespace tevkit::check
