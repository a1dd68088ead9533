// The readable source of incident files (see incident.h).
#include <cstdio>
#include <optional>

#include "common/source_text.h"
#include "formats/incident.h"

namespace tevkit::incident {
namespace {

// Ties a key of a record line to the index of its word. recordLine writes from these tables and
// wordOf looks keys up in them, so an entry added to one is both written and understood.
struct Alias {
  const char* key;
  int word;
};

constexpr Alias kFrameWords[] = {{"x1", frame_word::kTrack1X},
                                 {"y1", frame_word::kTrack1Y},
                                 {"x2", frame_word::kTrack2X},
                                 {"y2", frame_word::kTrack2Y}};
constexpr Alias kPictureWords[] = {{"x", picture_word::kX},
                                   {"y", picture_word::kY},
                                   {"w", picture_word::kWidth},
                                   {"h", picture_word::kHeight},
                                   {"temp", picture_word::kTemporary}};
constexpr Alias kBoxWords[] = {{"x", box_word::kX},
                               {"y", box_word::kY},
                               {"w", box_word::kWidth},
                               {"h", box_word::kHeight},
                               {"frame", box_word::kFramed},
                               {"fill", box_word::kFillColour},
                               {"pattern", box_word::kFillPattern},
                               {"frameColor", box_word::kFrameColour},
                               {"frameKind", box_word::kFrameKind}};
constexpr Alias kCaptionWords[] = {{"x", caption_word::kX},
                                   {"y", caption_word::kY},
                                   {"color", caption_word::kTextColour},
                                   {"cols", caption_word::kColumns},
                                   {"lines", caption_word::kLines},
                                   {"block", caption_word::kBlock},
                                   {"fill", caption_word::kFillColour},
                                   {"pattern", caption_word::kFillPattern}};
constexpr Alias kInstrumentWords[] = {{"vs", record_word::kVerticalSpeed},
                                      {"ias", record_word::kAirspeed},
                                      {"alt", record_word::kAltitude},
                                      {"drum", record_word::kDrum}};

struct KindName {
  const char* name;
  int kind;
};
// Just kind 1 goes by "frame". Another kind without a name here is written as its number, which
// the parser takes as well.
constexpr KindName kKindNames[] = {{"picture", kPictureRecord},
                                   {"frame", 1},
                                   {"step", kInstrumentStep},
                                   {"caption", kCaptionRecord},
                                   {"box", kBoxRecord}};

// The order is that of the layout: rectangle r fills words 4r to 4r+3, so "message2", at index 3,
// stands for words 12 to 15.
constexpr const char* kLayoutKeys[] = {"pane1", "pane2", "message1", "message2", "message3"};
constexpr int kFirstReservedWord = kMessage3Rect + 4;  // the layout words after the five rectangles
constexpr int kReservedWords = kLayoutWords - kFirstReservedWord;

// Gives the keys peculiar to a kind. For a kind it doesn't know the span is empty, and its words
// are then reached by the instrument keys, the clocks or wN.
std::span<const Alias> kindWords(int kind) {
  if (isDataFrame(kind)) return kFrameWords;
  if (kind == kPictureRecord) return kPictureWords;
  if (kind == kBoxRecord) return kBoxWords;
  if (kind == kCaptionRecord) return kCaptionWords;
  return {};
}

std::string clockText(const Record& r, int clock) {
  const ClockReading time = clockOf(r.w, clock);
  const int parts[3] = {time.hours, time.minutes, time.seconds};
  std::string out;
  for (int i = 0; i < 3; ++i) {
    char part[8];
    // Pads to two digits, so 7, 5 and 0 give "07:05:00". A negative part is written plainly, as
    // the parser takes parts down to -128.
    std::snprintf(part, sizeof part, parts[i] < 0 ? "%d" : "%02d", parts[i]);
    if (i) out += ':';
    out += part;
  }
  return out;
}

std::string kindText(int kind) {
  for (const auto& k : kKindNames)
    if (k.kind == kind) return k.name;
  return std::to_string(kind);
}

// Writes the kind, its own keys, the instruments, the clocks, the remaining words and then the
// texts. `written` marks the words already covered, so that later steps can pass over them.
std::string recordLine(const Record& r) {
  const int kind = r.kind();
  std::string line = kindText(kind);
  bool written[kRecordWords] = {};
  auto put = [&](const char* key, int word) {
    line += ' ';
    line += key;
    line += '=';
    line += std::to_string(r.w[word]);
    written[word] = true;
  };
  for (const Alias& a : kindWords(kind)) put(a.key, a.word);
  // An instrument's word may already be out under a key of the kind. Writing it again would make
  // the parser refuse the line as giving a word twice.
  for (const Alias& a : kInstrumentWords)
    if (!written[a.word]) put(a.key, a.word);
  // Data frames show their clocks even at zero; other kinds do so if one of the three words is
  // set. Both clocks are written together because they share the seconds word.
  if (isDataFrame(kind) || r.w[frame_word::kSeconds] || r.w[frame_word::kClock1] || r.w[frame_word::kClock2]) {
    line += " clock1=" + clockText(r, 0) + " clock2=" + clockText(r, 1);
    written[frame_word::kSeconds] = written[frame_word::kClock1] = written[frame_word::kClock2] = true;
  }
  // Catches what no key covered, so nothing is lost on the way through the source: an unnamed word
  // 17 holding 5 becomes "w17=5". Zeros can be left out, since the parser starts from zeros. Word
  // 0 is skipped here, and wordOf accepts no "w0".
  for (int word = 1; word < kRecordWords; ++word)
    if (!written[word] && r.w[word]) {
      std::string key = std::to_string(word);
      key.insert(0, 1, 'w');
      put(key.c_str(), word);
    }
  // Texts are told apart by position, so just the empty ones at the end can go: "", "atc", "" is
  // written as two texts, the first of them empty.
  int texts = kRecordTexts;
  while (texts > 0 && r.str[texts - 1].empty()) --texts;
  for (int t = 0; t < texts; ++t) {
    line += ' ';
    line += quoteText(toSourceText(r.str[t]));
  }
  return line;
}

}  // namespace

std::string incidentSource(const Incident& incident) {
  std::string out = "incident\n";
  out += "name " + quoteText(toSourceText(incident.name)) + "\n";
  out += "title " + quoteText(toSourceText(incident.InfoStr)) + "\n";
  for (int i = 0; i < kHeaderNameCount; ++i)
    out += "param " + std::to_string(i) + " " + quoteText(toSourceText(incident.Name[i])) + "\n";
  for (int r = 0; r < 5; ++r) {
    out += kLayoutKeys[r];
    for (int k = 0; k < 4; ++k) {
      out += ' ';
      out += std::to_string(incident.layout[4 * r + k]);
    }
    out += "\n";
  }
  // The words after the five rectangles get a line if at least one is not 0. Without the line the
  // parser leaves them at 0, which gives the same layout.
  bool reservedUsed = false;
  for (int i = kFirstReservedWord; i < kLayoutWords; ++i) reservedUsed |= incident.layout[i] != 0;
  if (reservedUsed) {
    out += "layoutReserved";
    for (int i = kFirstReservedWord; i < kLayoutWords; ++i) {
      out += ' ';
      out += std::to_string(incident.layout[i]);
    }
    out += "\n";
  }
  out += "records\n";
  for (const Record& r : incident.records) out += recordLine(r) + "\n";
  return out;
}

namespace {

// Fills one Incident from source lines. parse runs the lines through header up to the line
// "records" and through record after it; the smaller methods check and store single values. It
// holds references to the file name, the incident and the problems, which must outlive it.
class SourceParser {
 public:
  SourceParser(const std::string& file, Incident& incident, Problems& problems)
      : file_(file), incident_(incident), problems_(problems) {}

  // The result is false in every case, so a caller can note the problem and give up in one
  // statement.
  bool fail(const SourceLine& line, const std::string& what) {
    problems_.atLine(file_, line.number, what);
    return false;
  }

  bool text(const SourceLine& line, const Token& token, std::string& into) {
    if (!token.quoted) return fail(line, "expected a quoted text, found " + token.text);
    if (!toFileText(token.text, into)) return fail(line, "text has characters outside code page 866");
    // The stored form ends each text with this sign and has no way to escape it. The search runs
    // on the converted bytes, the ones that will be written.
    if (into.find(kTerminator) != std::string::npos) return fail(line, "'@' cannot stand in a text");
    return true;
  }

  // Takes the range of a signed word, so 32768 is refused rather than wrapped. On failure `into`
  // keeps its value.
  bool number(const SourceLine& line, std::string_view token, std::int16_t& into) {
    long value;
    if (!parseNumber(token, -32768, 32767, value)) return fail(line, "not a 16-bit number: " + std::string(token));
    into = static_cast<std::int16_t>(value);
    return true;
  }

  // Stores one header item and the line it came from. An item given again replaces the earlier
  // one, unlike a word of a record, and items left out keep their empty or zero defaults.
  bool header(const SourceLine& line) {
    const auto& t = line.tokens;
    const std::string& key = t[0].text;
    if (key == "name" || key == "title") {
      if (t.size() != 2) return fail(line, key + " takes one text");
      (key == "name" ? incident_.lines.name : incident_.lines.title) = line.number;
      return text(line, t[1], key == "name" ? incident_.name : incident_.InfoStr);
    }
    if (key == "param") {
      long index;
      if (t.size() != 3 || !parseNumber(t[1].text, 0, kHeaderNameCount - 1, index))
        return fail(line, "param takes 0-15 and a text");
      incident_.lines.Name[index] = line.number;
      return text(line, t[2], incident_.Name[index]);
    }
    for (int r = 0; r < 5; ++r) {
      if (key != kLayoutKeys[r]) continue;
      // The key itself is the first token, hence 5 for four numbers.
      if (t.size() != 5) return fail(line, key + " takes x, y, width and height");
      incident_.lines.rects[r] = line.number;
      for (int k = 0; k < 4; ++k)
        if (!number(line, t[1 + k].text, incident_.layout[4 * r + k])) return false;
      return true;
    }
    if (key == "layoutReserved") {
      if (t.size() != 1 + kReservedWords)
        return fail(line, "layoutReserved takes " + std::to_string(kReservedWords) + " numbers");
      for (int k = 0; k < kReservedWords; ++k)
        if (!number(line, t[1 + k].text, incident_.layout[kFirstReservedWord + k])) return false;
      return true;
    }
    return fail(line, "unknown header line " + key);
  }

  // The kind's keys come first because the same key means different words: "x" is looked up in the
  // picture, box or caption table. A bare "w" can be a width, so the numbered form needs something
  // after the letter; it reaches words 1 to 20, named ones included.
  std::optional<int> wordOf(int kind, std::string_view key) {
    for (const Alias& a : kindWords(kind))
      if (key == a.key) return a.word;
    for (const Alias& a : kInstrumentWords)
      if (key == a.key) return a.word;
    long word;
    if (key.size() > 1 && key[0] == 'w' && parseNumber(key.substr(1), 1, kRecordWords - 1, word))
      return static_cast<int>(word);
    return std::nullopt;
  }

  bool clock(const SourceLine& line, Record& r, int clock, std::string_view value, std::uint8_t (&set)[kRecordWords]) {
    long parts[3];
    for (int i = 0; i < 3; ++i) {
      const auto colon = value.find(':');
      // The first two parts end at a colon and the third is whatever remains: "07:45:00" is taken
      // apart as 07, 45 and 00.
      const std::string_view part = i < 2 ? value.substr(0, colon) : value;
      // The range covers a byte written signed or unsigned.
      if ((i < 2 && colon == std::string_view::npos) || !parseNumber(part, -128, 255, parts[i]))
        return fail(line, "a clock is hours:minutes:seconds, each a byte");
      if (i < 2) value.remove_prefix(colon + 1);
    }
    // The bytes of each word given: 1 low, 2 high; each clock has its own byte of the seconds.
    const std::uint8_t secondsByte = static_cast<std::uint8_t>(1 << clock);
    std::uint8_t& hoursGiven = set[clockWord(clock)];
    std::uint8_t& secondsGiven = set[frame_word::kSeconds];
    // clock1 marks bit 1 of the seconds word and clock2 bit 2, so both can stand in one line. The
    // marks also guard against numbered keys: a wN for the seconds word sets both bits and shuts
    // out either clock, and after a clock that wN is refused in turn.
    if (hoursGiven || secondsGiven & secondsByte)
      return fail(line, "clock " + std::to_string(clock + 1) + " given twice");
    hoursGiven = 3;
    secondsGiven |= secondsByte;
    setClock(r.w, clock, {static_cast<int>(parts[0]), static_cast<int>(parts[1]), static_cast<int>(parts[2])});
    return true;
  }

  // Reads the kind first, because the meaning of the keys depends on it. Words and texts may then
  // come in mixed order; the texts fill their places in the order they appear.
  bool record(const SourceLine& line) {
    Record r;
    r.line = line.number;
    const auto& t = line.tokens;
    bool named = false;
    for (const auto& k : kKindNames)
      if (t[0].text == k.name) {
        r.w[record_word::kKind] = static_cast<std::int16_t>(k.kind);
        named = true;
      }
    if (!named && !number(line, t[0].text, r.w[record_word::kKind])) return false;
    std::uint8_t set[kRecordWords] = {};  // bytes of each word given: 1 low, 2 high
    int texts = 0;
    for (std::size_t i = 1; i < t.size(); ++i) {
      if (t[i].quoted) {
        if (texts == kRecordTexts) return fail(line, "a record has three texts");
        if (!text(line, t[i], r.str[texts++])) return false;
        continue;
      }
      std::string_view key, value;
      if (!splitKey(t[i].text, key, value)) return fail(line, "expected key=value, found " + t[i].text);
      // The clocks can't go through wordOf, which gives a single word: each fills its own word and
      // one byte of the seconds.
      if (key == "clock1" || key == "clock2") {
        if (!clock(line, r, key == "clock1" ? 0 : 1, value, set)) return false;
        continue;
      }
      const auto word = wordOf(r.kind(), key);
      if (!word) return fail(line, "no word " + std::string(key) + " in a record of kind " + kindText(r.kind()));
      // The test is by word index, so a named key and the wN of the same word count as a repeat.
      if (set[*word]) return fail(line, "word " + std::to_string(*word) + " given twice");
      set[*word] = 3;
      if (!number(line, value, r.w[*word])) return false;
    }
    // Reached just by a line without faults, so no half-filled record gets into the incident.
    incident_.records.push_back(std::move(r));
    return true;
  }

  bool parse(std::string_view source) {
    std::vector<SourceLine> lines;
    if (!readSource(file_, source, lines, problems_)) return false;
    if (!startsAs(file_, lines, "incident", "an incident source", problems_)) return false;
    bool ok = true;
    bool inRecords = false;
    for (std::size_t i = 1; i < lines.size(); ++i) {
      const SourceLine& line = lines[i];
      // The switch happens once and needs the word alone on its line. Before it, "records" with
      // more tokens goes to header and fails as an unknown line.
      if (!inRecords && line.tokens[0].text == "records" && line.tokens.size() == 1) {
        inRecords = true;
        continue;
      }
      // With &= the call is made even when ok is already false, so the remaining lines are still
      // checked and their problems noted.
      ok &= inRecords ? record(line) : header(line);
    }
    // The file stores the count less one in a signed word: 32768 records give 32767, the largest
    // it can hold. The problem is noted at the last line.
    if (incident_.records.size() > 32768) ok = fail(lines.back(), "more records than a 16-bit count can hold");
    return ok;
  }

 private:
  const std::string& file_;
  Incident& incident_;
  Problems& problems_;
};

}  // namespace

// Starts from an empty incident, so nothing of an earlier one remains. When the result is false,
// it holds the parts that were parsed.
bool parseIncidentSource(const std::string& file, std::string_view text, Incident& incident, Problems& problems) {
  incident = Incident{};
  return SourceParser(file, incident, problems).parse(text);
}

}  // namespace tevkit::incident
