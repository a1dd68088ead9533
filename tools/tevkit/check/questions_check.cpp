/*
 * Checks a question base and a case list, telling problems at source lines where those are known
 * and at file offsets otherwise. checkQuestionBase reads the base, runs a QuestionCheck over each
 * question it got, and returns the set of question numbers. checkCaseList holds a case list's
 * numbers against such a set, so the base has to be checked first. A question whose block is not
 * held goes to the refusals and is looked at no further; findings on layout, colours, picture and
 * answers go to the problems.
 */
#include <algorithm>

#include "check/checks.h"
#include "common/pictures.h"
#include "formats/case_list.h"
#include "formats/question_base.h"

namespace tevkit::check {
namespace {

using questions::Question;

constexpr int kAreaRows = 18;
constexpr int kPictureRoomX = 534;  // from the text's left edge to the question area's right edge
constexpr int kPictureRoomY = 254;  // from the top of row 0 to the question area's bottom
constexpr int kColumns = 66;

namespace qf = quiz::question_base_format;

// Checks a single question. It keeps references to its arguments, so it is built and run within
// one statement and must not outlive them.
class QuestionCheck {
 public:
  // With a source line, problems are told there, else at their offsets in the file.
  QuestionCheck(const std::string& file, const Question& q, const std::string& sourceFile, int sourceLine,
                Problems& refusals, Problems& problems)
      : file_(file), q_(q), sourceFile_(sourceFile), sourceLine_(sourceLine), refusals_(refusals), problems_(problems) {
    which_ = "question " + std::to_string(q.number) + ": ";
  }

  void run() {
    if (const auto why = qf::whyNotHeld(q_.kind, q_.block); !why.empty()) {
      noteIn(refusals_, q_.offset + qf::kBlockOffset, std::string(why) + ": the test program passes it over");
      return;
    }
    const long lines = get(qf::blank::lineCount);
    // An order question takes two rows beyond its own lines, so 16 lines just fill the 18 rows and
    // 17 are told as 19.
    const long rows = lines + (q_.kind == qf::OrderQuestion ? 2 : 0);
    if (rows > kAreaRows)
      note(qf::blank::lineCount, "takes " + std::to_string(rows) + " rows, more than the " + std::to_string(kAreaRows) +
                                     " of the question area");
    // Runs along the lines' offsets in the file: each line takes its length and one byte more.
    // After a line of 10 characters the next one starts 11 further on.
    std::size_t at = q_.linesOffset;
    for (std::size_t i = 0; i < q_.lines.size(); ++i) {
      if (q_.lines[i].size() > qf::kMaxLineLength)
        noteAt(at, "line " + std::to_string(i + 1) + " is longer than " + std::to_string(qf::kMaxLineLength) +
                       " characters");
      else if (q_.lines[i].size() > kColumns)
        noteAt(at, "line " + std::to_string(i + 1) + " of " + std::to_string(q_.lines[i].size()) +
                       " characters runs past the " + std::to_string(kColumns) + " columns of the question area");
      at += q_.lines[i].size() + 1;
    }
    picture();
    for (const auto& f : qf::fieldsOf(q_.kind))
      if (f.name.ends_with("Color") && (get(f) < 0 || get(f) > 15))
        note(f, std::string(f.name) + " " + std::to_string(get(f)) + " is not 0 to 15");
    switch (q_.kind) {
      case qf::BlankQuestion:
        blank(lines);
        break;
      case qf::YesNoQuestion:
        yesNo(lines);
        break;
      case qf::OrderQuestion:
        order(lines);
        break;
      default:
        break;
    }
  }

 private:
  long get(const qf::Field& f, int entry = 0, int part = 0) const { return q_.get(f.name, entry, part); }
  void noteAt(std::size_t offset, const std::string& what) { noteIn(problems_, offset, what); }
  void noteIn(Problems& into, std::size_t offset, const std::string& what) {
    if (sourceLine_ > 0)
      into.atLine(sourceFile_, sourceLine_, which_ + what);
    else
      into.atOffset(file_, offset, which_ + what);
  }
  void note(const qf::Field& f, const std::string& what, int entry = 0) {
    noteAt(q_.offset + qf::kBlockOffset + qf::entryOffset(f, entry), what);
  }
  std::string range(long first, long last) { return std::to_string(first) + " to " + std::to_string(last); }

  void picture() {
    if (q_.picture.empty()) return;
    // The picture's bytes end where the lines begin, so its start is counted back from there.
    const std::size_t at = q_.linesOffset - q_.picture.size();
    pcx::Image image;
    std::string why;
    if (!decodeScreenPicture(q_.picture, image, &why)) {
      noteAt(at, "picture: " + why);
      return;
    }
    const long x = q_.get("pictureX"), y = q_.get("pictureY");
    if (x < 0 || y < 0 || x + image.width > kPictureRoomX || y + image.height > kPictureRoomY)
      noteAt(at, "picture of " + std::to_string(image.width) + "x" + std::to_string(image.height) + " at " +
                     std::to_string(x) + ", " + std::to_string(y) + " reaches outside the question area");
  }

  // Columns count from 0 and rows from 1. rowShift is added to the row before it is held against
  // maxRow: with maxRow 12 and a shift of 2, row 10 is the last that passes.
  void position(const qf::Field& field, int entry, long maxRow, int rowShift) {
    const long column = get(field, entry, 0), row = get(field, entry, 1);
    if (column < 0 || column >= kColumns || row < 1 || row + rowShift > maxRow)
      note(field,
           std::string(field.name) + " " + std::to_string(entry + 1) + " (" + std::to_string(column) + "," +
               std::to_string(row) + ") is not on the question's rows",
           entry);
  }

  void blank(long lines) {
    using namespace qf::blank;
    const long labels = get(labelCount), blanks = get(blankCount);
    if (blanks < 1) note(blankCount, "blankCount " + std::to_string(blanks) + " is not " + range(1, kMaxBlanks));
    if (get(headLines) < 0 || get(bodyLines) < 0 || get(headLines) + get(bodyLines) > lines)
      note(headLines, "head and body lines are more than the question's lines");
    // The counts come out of the file, so they are clamped to the number of entries before they
    // serve as loop bounds; a negative count gives no round at all.
    for (int i = 0; i < std::clamp<long>(labels, 0, kMaxLabels); ++i) position(labelPos, i, lines, 0);
    for (int i = 0; i < std::clamp<long>(blanks, 0, kMaxBlanks); ++i) position(blankPos, i, lines, 0);
  }

  void yesNo(long lines) {
    using namespace qf::yesno;
    const long head = get(headLines);
    if (head < 0 || head > lines) note(headLines, "headLines is more than the question's lines");
    int statements = 0;
    for (long i = std::max(0L, head); i < static_cast<long>(q_.lines.size()); ++i)
      if (q_.lines[i].find(kStatementMark) != std::string::npos) {
        if (statements < kMaxStatements) {
          const long answer = get(expected, statements);
          if (answer != 0 && answer != 1)
            note(expected, "answer " + std::to_string(statements + 1) + " is not 1 or 0", statements);
        }
        ++statements;
      }
    if (statements == 0) note(lineCount, "no statement (a line with '?') to answer");
    if (statements > kMaxStatements)
      note(lineCount,
           std::to_string(statements) + " statements, more than " + std::to_string(kMaxStatements) + " answers");
  }

  void order(long lines) {
    using namespace qf::order;
    const long head = get(headLines), items = get(itemCount);
    // The count sizes the vector and bounds both loops below, so nothing more is checked when it
    // is out of range.
    if (items < 1 || items > kMaxItems) {
      note(itemCount, "itemCount " + std::to_string(items) + " is not " + range(1, kMaxItems));
      return;
    }
    std::vector<bool> seen(items + 1, false);
    for (int k = 0; k < items; ++k) {
      const long j = get(qf::order::order, k);
      // The range test has to come before seen[j], which it keeps inside the vector. With 3 items,
      // the order 2, 2, 1 is told at its second entry and the loop ends there.
      if (j < 1 || j > items || seen[j]) {
        note(qf::order::order, "order is not the items 1 to " + std::to_string(items) + " each once", k);
        break;
      }
      seen[j] = true;
    }
    // The number of question lines before the current item. With head 2 and items of 3 and 1
    // lines, the labels belong on rows 3 and 6, and the sum ends at 6, which has to be the
    // question's line count.
    long firstLine = head;
    for (int j = 0; j < items; ++j) {
      const long n = get(itemLines, j);
      if (n < 1) note(itemLines, "item " + std::to_string(j + 1) + " has no lines", j);
      if (get(labelPos, j, 1) != firstLine + 1)
        note(labelPos,
             "label of item " + std::to_string(j + 1) + " is not beside its first line (row " +
                 std::to_string(firstLine + 1) + ")",
             j);
      position(labelPos, j, lines + 2, 2);
      firstLine += n;
    }
    if (firstLine != lines) note(itemLines, "the items' lines do not add up to the lines after the head");
  }

  const std::string& file_;
  const Question& q_;
  const std::string& sourceFile_;
  int sourceLine_;
  Problems& refusals_;
  Problems& problems_;
  std::string which_;
};

}  // namespace

std::set<int> checkQuestionBase(const std::string& file, std::span<const std::uint8_t> bytes, Problems& refusals,
                                Problems& problems, const questions::QuestionBase* source,
                                const std::string& sourceFile) {
  questions::QuestionBase base;
  std::set<int> numbers;
  // What can be read is checked; a question too large for the test program is left out.
  questions::readQuestionBase(file, bytes, base, refusals);
  // Source lines are paired with questions by index, which needs the same count on both sides. If
  // reading left a question out, the counts differ and problems are told at offsets.
  const bool lines = source && source->questions.size() == base.questions.size();
  for (std::size_t i = 0; i < base.questions.size(); ++i) {
    const Question& q = base.questions[i];
    const int line = lines ? source->questions[i].line : 0;
    const std::string twice = "question " + std::to_string(q.number) + " stands twice; the second is never asked";
    if (!numbers.insert(q.number).second) {
      if (line > 0)
        problems.atLine(sourceFile, line, twice);
      else
        problems.atOffset(file, q.offset, twice);
    }
    QuestionCheck(file, q, sourceFile, line, refusals, problems).run();
  }
  return numbers;
}

void checkCaseList(const std::string& file, std::span<const std::uint8_t> bytes,
                   const std::optional<std::set<int>>& questionNumbers, Problems& problems) {
  cases::CaseList list;
  if (!cases::readCaseList(file, bytes, list, problems)) return;
  if (list.questionCount <= 0) problems.atOffset(file, 0, "the list asks no question");
  // No set at all means no question base; an empty set is a base without questions, and then each
  // number listed is told below.
  if (!questionNumbers) {
    problems.atOffset(file, 0, "there is no question base tevquiz.dat to ask from");
    return;
  }
  // Numbers take two bytes each in the file, so the third one is told at kCaseNumbersOffset + 4.
  for (std::size_t i = 0; i < list.numbers.size(); ++i)
    if (!questionNumbers->count(list.numbers[i]))
      problems.atOffset(file, qf::kCaseNumbersOffset + 2 * i,
                        "question " + std::to_string(list.numbers[i]) + " is not in tevquiz.dat");
}

}  // namespace tevkit::check
