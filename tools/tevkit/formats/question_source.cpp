// The readable source of the question base (see question_base.h).
#include <cstdio>
#include <cstring>

#include "common/png_image.h"
#include "common/source_text.h"
#include "formats/question_base.h"

namespace tevkit::questions {
namespace {

// These two fields are left out of the source and refused when parsing, because writeQuestionBase
// sets them from the lines and the picture. They are matched by name, so the test serves every
// kind that uses the same names.
bool derived(const Field& f) { return f.name == blank::lineCount.name || f.name == blank::pictureSize.name; }

// get and set deal in words and dwords only, so a real is copied here as raw bytes. It reads as 0
// when the block is too short to hold it.
double realOf(const Question& q, const Field& f) {
  double value = 0;
  if (fieldEnd(f) <= q.block.size())
    std::memcpy(&value, q.block.data() + f.offset, sizeof value);  // little-endian host
  return value;
}

// Gives the field's source line without a line feed, or an empty string when there is nothing
// worth writing.
std::string fieldLine(const Question& q, const Field& f) {
  if (f.type == FieldType::Real) {
    char text[40];
    // Seventeen significant digits are enough for a double to be read back as the same value.
    std::snprintf(text, sizeof text, "%.17g", realOf(q, f));
    return std::string(f.name) + " " + text;
  }
  int entries = f.count;
  // Zeros at the end of a list are left off, since the parser starts from a zeroed block: 120 5 0
  // 0 becomes "120 5", while 0 7 0 keeps its leading zero as "0 7". A position is dropped only
  // when both its column and row are 0. A field with a single entry is written even when it is 0.
  if (f.count > 1)
    while (entries > 0 && q.get(f.name, entries - 1, 0) == 0 &&
           (f.type != FieldType::Position || q.get(f.name, entries - 1, 1) == 0))
      --entries;
  if (entries == 0) return "";
  std::string line(f.name);
  for (int e = 0; e < entries; ++e) {
    line += ' ';
    line += std::to_string(q.get(f.name, e, 0));
    if (f.type == FieldType::Position) {
      line += ',';
      line += std::to_string(q.get(f.name, e, 1));
    }
  }
  return line;
}

}  // namespace

// Files are named by the question's place in the base, counted from 1, and not by its number, so
// two questions with the same number still get different files. The empty names keep the list in
// step with base.questions.
std::vector<std::string> pictureFiles(const QuestionBase& base) {
  std::vector<std::string> files;
  for (std::size_t i = 0; i < base.questions.size(); ++i) {
    files.emplace_back();
    if (!base.questions[i].picture.empty()) (files.back() = std::to_string(i + 1)).insert(0, 1, 'q') += ".pcx";
  }
  return files;
}

// pictureFiles is indexed like base.questions and needs an entry for each question that has a
// picture.
std::string questionBaseSource(const QuestionBase& base, const std::vector<std::string>& pictureFiles) {
  std::string out = "questions\n";
  for (std::size_t i = 0; i < base.questions.size(); ++i) {
    const Question& q = base.questions[i];
    out += "\nquestion " + std::to_string(q.number) + " " + kindName(q.kind) + "\n";
    // Zero is what the parser assumes when the line is absent.
    if (q.skipped) out += "skipped " + std::to_string(q.skipped) + "\n";
    for (const Field& f : fieldsOf(q.kind)) {
      if (derived(f)) continue;
      if (const std::string line = fieldLine(q, f); !line.empty()) out += line + "\n";
    }
    if (!q.picture.empty()) out += "picture " + pictureFiles[i] + "\n";
    // The parser takes off exactly one space after the bar, so spaces that begin the text itself
    // survive.
    for (const std::string& line : q.lines) out += "| " + toSourceText(line) + "\n";
  }
  return out;
}

namespace {

// Works through the source line by line, adding fields and text to the last question in base_. Its
// methods note a problem and return false without stopping, so that one run can report several
// mistakes. It keeps references to its arguments and must not outlive them.
class SourceParser {
 public:
  SourceParser(const std::string& file, const SourceFiles& files, QuestionBase& base, Problems& problems)
      : file_(file), files_(files), base_(base), problems_(problems) {}

  bool fail(int line, const std::string& what) {
    problems_.atLine(file_, line, what);
    return false;
  }

  bool start(const SourceLine& line) {
    const auto& t = line.tokens;
    long number;
    if (t.size() != 3 || !parseNumber(t[1].text, -32768, 32767, number))
      return fail(line.number, "question takes a number and a kind");
    Question q;
    q.number = static_cast<std::int16_t>(number);
    q.line = line.number;
    // The loop relies on the kinds being consecutive from BlankQuestion to OrderQuestion. If no
    // name matches, kind stays 0 and the line is refused.
    for (int kind = BlankQuestion; kind <= OrderQuestion; ++kind)
      if (t[2].text == kindName(kind)) q.kind = static_cast<std::int16_t>(kind);
    if (q.kind == 0) return fail(line.number, "unknown kind " + t[2].text + " (blank, numeric, yesno, order)");
    // The zeroed block gives every field a value before any field line is read, and field copies
    // straight into it.
    q.block.assign(blockSize(q.kind), 0);
    base_.questions.push_back(std::move(q));
    return true;
  }

  bool picture(const SourceLine& line, Question& q) {
    if (line.tokens.size() != 2) return fail(line.number, "picture takes a file");
    const std::string& name = line.tokens[1].text;
    const auto path = files_.find(name);
    if (!path) return fail(line.number, "cannot find " + name);
    // A PNG is converted to PCX, the form records hold. Any other file is taken byte for byte,
    // without a check of its content here.
    if (name.size() > 4 && (name.ends_with(".png") || name.ends_with(".PNG"))) {
      pcx::Image image;
      std::string error;
      if (!readPng(*path, image, &error)) return fail(line.number, name + ": " + error);
      q.picture = pcx::encode(image);
    } else if (auto bytes = readFile(*path)) {
      q.picture = std::move(*bytes);
    } else {
      return fail(line.number, "cannot read " + name);
    }
    return true;
  }

  bool field(const SourceLine& line, Question& q) {
    const auto& t = line.tokens;
    const std::string& name = t[0].text;
    // picture and skipped are handled before the lookup because they belong to the record and not
    // to the kind's block.
    if (name == "picture") return picture(line, q);
    if (name == "skipped") {
      long value;
      if (t.size() != 2 || !parseNumber(t[1].text, -32768, 32767, value))
        return fail(line.number, "skipped takes a number");
      q.skipped = static_cast<std::int16_t>(value);
      return true;
    }
    const Field* f = nullptr;
    for (const Field& candidate : fieldsOf(q.kind))
      if (name == candidate.name && !derived(candidate)) f = &candidate;
    if (!f) return fail(line.number, "no field " + name + " in a " + kindName(q.kind) + " question");
    const int values = static_cast<int>(t.size()) - 1;
    // Fewer values than the field holds are accepted; entries not named keep what the block
    // already has.
    if (values < 1 || values > f->count)
      return fail(line.number, name + " takes 1 to " + std::to_string(f->count) + " values");
    if (f->type == FieldType::Real) {
      double value;
      if (!parseReal(t[1].text, value)) return fail(line.number, "not a number: " + t[1].text);
      std::memcpy(q.block.data() + f->offset, &value, sizeof value);
      return true;
    }
    for (int e = 0; e < values; ++e) {
      std::string_view text = t[1 + e].text;
      long parts[2] = {0, 0};
      const int partCount = f->type == FieldType::Position ? 2 : 1;
      // For "30,2" the first pass takes "30" up to the comma and cuts "30," away, so the second
      // pass takes the remaining "2". A field that is not a position makes one pass over the whole
      // token.
      for (int p = 0; p < partCount; ++p) {
        const auto comma = text.find(',');
        const std::string_view part = p + 1 < partCount ? text.substr(0, comma) : text;
        if ((p + 1 < partCount && comma == std::string_view::npos) || !parseNumber(part, -32768, 32767, parts[p]))
          return fail(line.number,
                      partCount == 2 ? "a position is column,row" : "not a 16-bit number: " + std::string(text));
        if (p + 1 < partCount) text.remove_prefix(comma + 1);
      }
      // Stored only once both parts have parsed, so a bad position leaves its entry untouched.
      for (int p = 0; p < partCount; ++p) q.set(f->name, parts[p], e, p);
    }
    return true;
  }

  // Returns true only if no line failed. On failure base_ still holds the questions read so far.
  bool parse(std::string_view text) {
    bool ok = true;
    bool started = false;
    for (SourceLine& line : splitLines(text)) {
      // Text lines are recognised before comments and tokens, so a # or a quote in the text is not
      // treated as source syntax.
      if (line.raw.starts_with('|')) {
        if (base_.questions.empty()) {
          ok = fail(line.number, "a text line before the first question");
          continue;
        }
        std::string_view rest = std::string_view(line.raw).substr(1);
        if (!rest.empty() && rest[0] == ' ') rest.remove_prefix(1);
        std::string cp866;
        if (!toFileText(rest, cp866)) ok = fail(line.number, "characters outside code page 866");
        // Records end each text line with a line feed, so one inside a line would split it in two
        // when the base is read back.
        if (cp866.find('\n') != std::string::npos) ok = fail(line.number, "a line feed inside a line");
        base_.questions.back().lines.push_back(std::move(cp866));
        continue;
      }
      const auto first = line.raw.find_first_not_of(" \t");
      if (first == std::string::npos || line.raw[first] == '#') continue;
      if (!tokenize(file_, line, problems_)) {
        ok = false;
        continue;
      }
      // The first line with tokens must be the heading. Without it the text is probably some other
      // source, so parsing stops instead of reporting each line.
      if (!started) {
        started = true;
        if (line.tokens.size() != 1 || line.tokens[0].text != "questions") {
          ok = fail(line.number, "a question base source starts with the line questions");
          break;
        }
        continue;
      }
      if (line.tokens[0].text == "question") {
        // &= still makes the call when ok is already false, so later lines are checked and stored
        // too.
        ok &= start(line);
      } else if (base_.questions.empty()) {
        ok = fail(line.number, "a field before the first question");
      } else {
        ok &= field(line, base_.questions.back());
      }
    }
    if (!started) ok = fail(1, "a question base source starts with the line questions");
    return ok;
  }

 private:
  const std::string& file_;
  const SourceFiles& files_;
  QuestionBase& base_;
  Problems& problems_;
};

}  // namespace

bool parseQuestionBaseSource(const std::string& file, std::string_view text, const SourceFiles& files,
                             QuestionBase& base, Problems& problems) {
  base = QuestionBase{};
  return SourceParser(file, files, base, problems).parse(text);
}

}  // namespace tevkit::questions
