/*
 * Checks an incident's values against the limits of the replay program and the screen, and then
 * the files that belong to it. checkIncidentValues takes an incident with its source's name and no
 * built file; checkIncident reads the built file, borrows line numbers from a matching source and
 * goes on to the text pages, sounds and question list. Both hand the incident to IncidentCheck,
 * whose run() takes the header first, because that pass works out the offset at which the panes
 * are told. Findings go to a source line where one is known, else to a byte offset.
 */
#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

#include "check/checks.h"
#include "check/glyph_signs.h"
#include "common/files.h"
#include "formats/incident.h"
#include "formats/sound_index.h"
#include "platform/machine/dos.h"
#include "platform/text/cp866.h"

namespace tevkit::check {
namespace {

using incident::Incident;
using incident::Record;

constexpr const char* kRectNames[] = {"track pane 1", "track pane 2", "message window 1", "message window 2",
                                      "message window 3"};
using incident::kLibraryExtension;

bool isColour(int value) { return value >= 0 && value <= 15; }
bool isPattern(int value) { return value >= 0 && value <= 11; }
// Where a word of a record lies in it.
std::size_t at(int word) { return 2 * static_cast<std::size_t>(word); }
std::string characters(std::size_t count) { return std::to_string(count) + " characters"; }
constexpr const char* kRefused = ": tev refuses the file as damaged";

// The characters a message window shows: putBoxText writes (w - 8) / 8 + 1 a line, lines
// 14 pixels apart from y + 5, and the window ends at y + h. A line ends at its last column,
// inside a word or not.
struct MessageGrid {
  int columns = 0, lines = 0;
  int room() const { return columns * lines; }
};
MessageGrid messageGrid(const incident::Rect& window) {
  // A line needs 13 rows, 5 above it and 8 for its characters, so a smaller window holds nothing
  // and gets an empty grid with room() 0.
  if (window.width < 8 || window.height < 13) return {};
  // A window of 200 by 69 gives 192 / 8 + 1 = 25 columns and 56 / 14 + 1 = 5 lines, so room for
  // 125 characters.
  return {(window.width - 8) / 8 + 1, (window.height - 13) / 14 + 1};
}

// The words that the shown lines of a message end inside, each as "разворото|м" where the
// line ends, with the place of its first character.
std::vector<std::pair<std::size_t, std::string>> brokenWords(const std::string& cp866, MessageGrid grid) {
  std::vector<std::pair<std::size_t, std::string>> broken;
  // The end of the last line is left out, since text beyond it is not shown and dataFrame()
  // reports the overflow. An empty grid never enters the loop, so end is at least 1 and end - 1
  // cannot wrap.
  for (int line = 1; line < grid.lines; ++line) {
    const auto end = static_cast<std::size_t>(line * grid.columns);
    if (end >= cp866.size() || cp866[end - 1] == ' ' || cp866[end] == ' ') continue;
    const std::size_t first = cp866.rfind(' ', end - 1) + 1;  // 0 when there is no space before
    // With 10 columns, "взлет разворот" has its line end at 10, first at 6 and last at 14, which
    // gives "разв|орот". find() returns npos for a word that ends the text, and min() turns that
    // into the text's size.
    const std::size_t last = std::min(cp866.find(' ', end), cp866.size());
    broken.emplace_back(
        first, text::toUtf8(cp866.substr(first, end - first)) + "|" + text::toUtf8(cp866.substr(end, last - end)));
  }
  return broken;
}

// The findings of one incident, told at their lines of its source when the check has it, at
// their offsets in the file otherwise: what makes the replay program refuse the file among
// `refusals`, the rest among `problems`.
class IncidentCheck {
 public:
  IncidentCheck(const std::string& file, const std::string& sourceFile, const Incident& incident, Libraries* libraries,
                Problems& refusals, Problems& problems)
      : file_(file),
        sourceFile_(sourceFile),
        incident_(incident),
        libraries_(libraries),
        refusals_(refusals),
        problems_(problems) {}

  // header() must come before panes(), which uses layoutOffset_, and libraryName_ must be set
  // before any picture is looked up.
  void run() {
    header();
    libraryName_ = incident_.name + std::string(kLibraryExtension);
    panes();
    // The first record decides for the whole incident whether the clocks are shown, so clock
    // values in later records are tested or skipped by its words alone.
    clocksShown_ = !incident_.records.empty() && incident::clocksShown(incident_.records[0].w);
    for (std::size_t i = 0; i < incident_.records.size(); ++i) record(static_cast<int>(i), incident_.records[i]);
  }

 private:
  void note(int line, std::size_t offset, const std::string& what) { noteIn(problems_, line, offset, what); }
  void refuse(int line, std::size_t offset, const std::string& what) {
    noteIn(refusals_, line, offset, what + kRefused);
  }
  void noteIn(Problems& into, int line, std::size_t offset, const std::string& what) {
    if (!sourceFile_.empty() && (line > 0 || file_.empty()))
      into.atLine(sourceFile_, line > 0 ? line : 1, what);
    else
      into.atOffset(file_, offset, what);
  }
  // The text has one byte per character, so a position in it can be added to the file offset as it
  // is.
  void shownText(int line, std::size_t offset, const std::string& which, const std::string& text) {
    findMisshownCharacters(text,
                           [&](std::size_t at, const std::string& what) { note(line, offset + at, which + what); });
  }

  // Follows the file's layout with `at`, which must move past each text even when it is too long,
  // or every later offset would be wrong. Each text takes its length and one byte more: a name of
  // 3 characters at offset 3 puts the title at 7.
  void header() {
    const auto& lines = incident_.lines;
    if (incident_.lastRecord > incident::kMaxLastRecord || incident_.records.size() > incident::kMaxRecords)
      refuse(0, 0, "more than " + std::to_string(incident::kMaxRecords) + " records");
    if (incident_.records.empty()) note(0, 0, "the incident holds no records");
    std::size_t at = 3;  // after lastRecord and the reserved byte
    if (incident_.name.size() > incident::kMaxNameLength)
      refuse(lines.name, at,
             "name \"" + incident_.name + "\" is longer than " + characters(incident::kMaxNameLength) +
                 ", so name.pdf does not fit its " + std::to_string(incident::kNameBytes) + " bytes");
    else if (!dos::isShortName(incident_.name + std::string(kLibraryExtension)))
      note(lines.name, at, "name \"" + incident_.name + "\" does not make a DOS file name");
    at += incident_.name.size() + 1;
    if (incident_.InfoStr.size() > incident::kMaxInfoStrLength)
      refuse(lines.title, at, "title is longer than " + characters(incident::kMaxInfoStrLength));
    shownText(lines.title, at, "title: ", incident_.InfoStr);
    at += incident_.InfoStr.size() + 1;
    for (int i = 0; i < incident::kHeaderNameCount; ++i) {
      if (incident_.Name[i].size() > incident::kMaxParameterNameLength)
        refuse(
            lines.Name[i], at,
            "parameter name " + std::to_string(i) + " is longer than " + characters(incident::kMaxParameterNameLength));
      // The names from index 14 on label the clocks, and only these are tested for misshown
      // characters: index 14 is clock label 1.
      if (i >= 14) shownText(lines.Name[i], at, "clock label " + std::to_string(i - 13) + ": ", incident_.Name[i]);
      at += incident_.Name[i].size() + 1;
    }
    layoutOffset_ = at;
  }

  void panes() {
    for (int r = 0; r < 5; ++r) {
      const auto rect = incident_.rect(4 * r);
      // Pane 2 has its own test for being there; the other rectangles count as given once the
      // width is not 0, so a negative width is reported and a width of 0 means left out.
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

  // Works out where each text starts, then runs the checks for the record's kind. The offsets come
  // first because the later checks report at textOffset_, which is overwritten for every record.
  void record(int index, const Record& r) {
    const std::string which = "record " + std::to_string(index) + ": ";
    auto noteAt = [&](std::size_t field, const std::string& what) { note(r.line, r.offset + field, which + what); };
    const int kind = r.kind();
    std::size_t textAt = incident::kRecordWordBytes;
    for (int t = 0; t < incident::kRecordTexts; ++t) {
      textOffset_[t] = textAt;
      if (r.str[t].size() > incident::kMaxRecordTextLength)
        refuse(
            r.line, r.offset + textAt,
            which + "text " + std::to_string(t + 1) + " is longer than " + characters(incident::kMaxRecordTextLength));
      textAt += r.str[t].size() + 1;
    }
    instruments(r, noteAt);
    if (incident::isDataFrame(kind)) {
      dataFrame(r, noteAt);
    } else if (kind == incident::kPictureRecord) {
      pictureRecord(r, which, noteAt);
    } else if (kind == incident::kBoxRecord) {
      box(r, noteAt);
    } else if (kind == incident::kCaptionRecord) {
      caption(r, noteAt);
    } else if (!incident::isInstrumentStep(kind)) {
      noteAt(0, "kind " + std::to_string(kind) + " does nothing but move the instruments");
    }
  }

  template <typename Note>
  void instruments(const Record& r, Note& noteAt) {
    namespace word = incident::record_word;
    const int speed = r.w[word::kVerticalSpeed], airspeed = r.w[word::kAirspeed];
    const int altitude = r.w[word::kAltitude], drum = r.w[word::kDrum];
    if (speed < incident::kMinVerticalSpeed || speed > incident::kMaxVerticalSpeed)
      noteAt(at(word::kVerticalSpeed),
             "vertical speed " + std::to_string(speed) + " is not " + std::to_string(incident::kMinVerticalSpeed) +
                 " to " + std::to_string(incident::kMaxVerticalSpeed) + ": the variometer shows it at its stop");
    if (airspeed < 0 || airspeed > incident::kMaxAirspeed)
      noteAt(at(word::kAirspeed), "airspeed " + std::to_string(airspeed) + " is not 0 to " +
                                      std::to_string(incident::kMaxAirspeed) + ": the needle stands at its stop");
    if (altitude < 0)
      noteAt(at(word::kAltitude), "altitude " + std::to_string(altitude) + " is below 0, off the altimeter");
    if (drum < 0 || drum > incident::kMaxDrum)
      noteAt(at(word::kDrum),
             "drum value " + std::to_string(drum) + " is not 0 to " + std::to_string(incident::kMaxDrum));
  }

  // The first text is the picture's file name. `which` is passed on because picture() reports
  // through note(), which does not add the record number as noteAt does.
  template <typename Note>
  void pictureRecord(const Record& r, const std::string& which, Note& noteAt) {
    namespace word = incident::picture_word;
    const int x = r.w[word::kX], y = r.w[word::kY];
    picture(r.line, r.offset + textOffset_[0], r.str[0], x, y, which);
    if (r.w[word::kTemporary] == 1 && !insideScreen(x, y, r.w[word::kWidth], r.w[word::kHeight]))
      noteAt(at(word::kWidth), "the area saved under the temporary picture is not inside the screen");
  }

  template <typename Note>
  void box(const Record& r, Note& noteAt) {
    namespace word = incident::box_word;
    const int width = r.w[word::kWidth], height = r.w[word::kHeight];
    // insideScreen() accepts an empty area, so a size of 0 has to be ruled out here.
    if (width <= 0 || height <= 0 || !insideScreen(r.w[word::kX], r.w[word::kY], width, height))
      noteAt(at(word::kX), "box is not inside the screen");
    if (!isColour(r.w[word::kFillColour]) || !isColour(r.w[word::kFrameColour]))
      noteAt(at(word::kFillColour), "box colours are not 0 to 15");
    if (const int pattern = r.w[word::kFillPattern]; !isPattern(pattern))
      noteAt(at(word::kFillPattern), "fill pattern " + std::to_string(pattern) + " is not 0 to 11");
  }

  // Track points count from the pane's own corner, so in a pane 200 wide x may be 0 to 199. A bad
  // point is told once, at the word of its x.
  template <typename Note>
  void trackPoint(int pane, const incident::Rect& rect, int x, int y, int word, Note& noteAt) {
    if (x < 0 || y < 0 || x >= rect.width || y >= rect.height)
      noteAt(at(word), "track point (" + std::to_string(x) + ", " + std::to_string(y) + ") lies outside track pane " +
                           std::to_string(pane) + " (" + std::to_string(rect.width) + " x " +
                           std::to_string(rect.height) + ")");
  }

  template <typename Note>
  void dataFrame(const Record& r, Note& noteAt) {
    namespace word = incident::frame_word;
    const int x1 = r.w[word::kTrack1X], y1 = r.w[word::kTrack1Y];
    const int x2 = r.w[word::kTrack2X], y2 = r.w[word::kTrack2Y];
    if (incident_.hasPane1() && x1 != 0 && y1 != 0)
      trackPoint(1, incident_.pane1Rect(), x1, y1, word::kTrack1X, noteAt);
    if (incident_.hasPane2() && (x2 != 0 || y2 != 0))
      trackPoint(2, incident_.pane2Rect(), x2, y2, word::kTrack2X, noteAt);
    for (int t = 0; t < incident::kRecordTexts; ++t) {
      if (r.str[t].empty()) continue;
      const auto window = incident_.messageRect(t);
      const std::string name = "message " + std::to_string(t + 1) + ": ";
      // A window of width 0 is not in the layout, so there is no grid to measure the text by and
      // the other tests are left out.
      if (window.width == 0) {
        noteAt(textOffset_[t], "a message for window " + std::to_string(t + 1) + ", which the layout does not give");
        continue;
      }
      const MessageGrid grid = messageGrid(window);
      if (static_cast<int>(r.str[t].size()) > grid.room())
        noteAt(textOffset_[t], name + std::to_string(r.str[t].size()) + " characters run below message window " +
                                   std::to_string(t + 1) + ", which shows " + std::to_string(grid.room()));
      for (const auto& [first, word] : brokenWords(r.str[t], grid))
        noteAt(textOffset_[t] + first, name + "\"" + word + "\" is broken at the end of a line of " +
                                           std::to_string(grid.columns) + " characters: put spaces before the word");
      findMisshownCharacters(
          r.str[t], [&](std::size_t at, const std::string& what) { noteAt(textOffset_[t] + at, name + what); });
    }
    if (!clocksShown_) return;
    for (int clock = 0; clock < 2; ++clock) {
      const auto [hours, minutes, seconds] = incident::clockOf(r.w, clock);
      if (hours < 0 || hours > 23 || minutes < 0 || minutes > 59 || seconds < 0 || seconds > 59) {
        char text[64];
        std::snprintf(text, sizeof text, "clock %d reads %02d:%02d:%02d, not a time of day", clock + 1, hours, minutes,
                      seconds);
        noteAt(at(incident::clockWord(clock)), text);
      }
    }
  }

  template <typename Note>
  void caption(const Record& r, Note& noteAt) {
    namespace word = incident::caption_word;
    const std::size_t textAt = textOffset_[0];
    const int x = r.w[word::kX], y = r.w[word::kY], columns = r.w[word::kColumns], lines = r.w[word::kLines];
    // Only the first 8 x 8 character cell has to fit here; how far the text reaches is tested
    // below by its form, one line or a block.
    if (!insideScreen(x, y, 8, 8)) noteAt(at(word::kX), "caption does not start inside the screen");
    if (const int colour = r.w[word::kTextColour]; !isColour(colour))
      noteAt(at(word::kTextColour), "text colour " + std::to_string(colour) + " is not 0 to 15");
    if (r.str[0].empty()) noteAt(textAt, "caption without text");
    findMisshownCharacters(r.str[0],
                           [&](std::size_t at, const std::string& what) { noteAt(textAt + at, "caption: " + what); });
    // A caption that is no block is a single line, 8 pixels a character: 20 characters at x 400
    // reach to 560. Its size and fill words are not looked at.
    if (r.w[word::kBlock] != 1) {
      if (x + 8 * static_cast<int>(r.str[0].size()) > kScreenWidth)
        noteAt(textAt, "caption runs past the right edge of the screen");
      return;
    }
    // One column is lost to the text, so at least 2 are needed. A block of 21 columns and 3 lines
    // covers 169 x 43 pixels and holds 20 * 3 = 60 characters. The length is tested only when the
    // block itself fits, so one bad size is not told twice.
    if (columns < 2 || lines < 1 || !insideScreen(x, y, 8 * columns + 1, 14 * lines + 1))
      noteAt(at(word::kColumns), "text block of " + std::to_string(columns) + " columns and " + std::to_string(lines) +
                                     " lines is not inside the screen");
    else if (static_cast<int>(r.str[0].size()) > (columns - 1) * lines)
      noteAt(textAt, "text is longer than its block of " + std::to_string(lines) + " lines");
    if (!isColour(r.w[word::kFillColour]) || !isPattern(r.w[word::kFillPattern]))
      noteAt(at(word::kFillColour), "text block fill colour or pattern out of range");
  }

  const std::string& file_;
  const std::string& sourceFile_;
  const Incident& incident_;
  Libraries* libraries_;
  Problems& refusals_;
  Problems& problems_;
  std::string libraryName_;
  std::size_t layoutOffset_ = 0;
  // Byte offset of each text from the start of the record now being checked; filled by record().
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
  // Both incidents go through writeIncident, so they are compared by the bytes they build and not
  // by how the source is written. What the parser finds is dropped, because here the source serves
  // only to give lines.
  if (!incident::parseIncidentSource(source.string(), *text, parsed, ignored) ||
      incident::writeIncident(parsed) != incident::writeIncident(incident)) {
    problems.atLine(source.string(), 1, "is not the source of the incident file checked: told at offsets instead");
    return false;
  }
  // Equal bytes are what lets index i stand for the same record in both.
  for (std::size_t i = 0; i < incident.records.size(); ++i) incident.records[i].line = parsed.records[i].line;
  incident.lines = parsed.lines;
  return true;
}

}  // namespace

void checkIncidentValues(const std::string& sourceFile, const Incident& incident, Problems& refusals,
                         Problems& problems) {
  // The object keeps references to its arguments, among them the temporary string made from "",
  // which lives only until the end of this statement, so run() has to be called in the same
  // expression. The null pointer leaves out the picture checks, and the empty file name sends
  // findings to source lines.
  IncidentCheck("", sourceFile, incident, nullptr, refusals, problems).run();
}

// Reports an incident file that is missing or cannot be read and stops there, since the other
// files are checked with its name and contents. Of those, a missing pages or sound file is passed
// over, while a missing question list is a problem.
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
  // Refusals and other findings go into one list here, so they are told apart only by the ending
  // that refuse() adds.
  IncidentCheck(file, sourceFile, incident, &libraries, problems, problems).run();

  const std::string libraryName = incident.name + std::string(kLibraryExtension);
  // The pages file follows the name inside the incident, not its file name: the part before the
  // first dot, cut to 8 characters, so "longflight" gives longflig.tdf. Sounds and questions
  // follow the file's stem instead.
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
      // The stem is cut to 7 characters to make room for the s: flight01 gives flight0s. The
      // number passed before `problems` is the index of the last record, -1 when there are none.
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
