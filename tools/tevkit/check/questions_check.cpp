#include <algorithm>
#include <cstring>

#include "check/checks.h"
#include "formats/case_list.h"
#include "formats/question_base.h"

namespace tevkit::check {
namespace {

using questions::Question;

constexpr int kAreaRows = 18;
constexpr int kPictureRoomX = 534;  // from the text's left edge to the question area's right edge
constexpr int kPictureRoomY = 254;  // from the top of row 0 to the question area's bottom
constexpr int kColumns = 66;

class QuestionCheck {
 public:
  QuestionCheck(const std::string& file, const Question& q, Problems& problems) : file_(file), q_(q), problems_(problems) {
    which_ = "question " + std::to_string(q.number) + ": ";
  }

  void run() {
    const long lines = q_.get("lineCount");
    const long rows = lines + (q_.kind == questions::OrderQuestion ? 2 : 0);
    if (lines > questions::kMaxLines) note(4, "more than 20 text lines");
    if (rows > kAreaRows) note(4, "takes " + std::to_string(rows) + " rows, more than the 18 of the question area");
    std::size_t at = q_.linesOffset;
    for (std::size_t i = 0; i < q_.lines.size(); ++i) {
      if (q_.lines[i].size() > questions::kMaxLineLength)
        problems_.atOffset(file_, at, which_ + "line " + std::to_string(i + 1) + " is longer than 72 characters");
      at += q_.lines[i].size() + 1;
    }
    picture();
    for (const auto& f : questions::fieldsOf(q_.kind))
      if (std::strstr(f.name, "Color") && (q_.get(f.name) < 0 || q_.get(f.name) > 15))
        note(4 + f.offset, std::string(f.name) + " " + std::to_string(q_.get(f.name)) + " is not 0 to 15");
    switch (q_.kind) {
      case questions::BlankQuestion: blank(lines); break;
      case questions::YesNoQuestion: yesNo(lines); break;
      case questions::OrderQuestion: order(lines); break;
      default: break;
    }
  }

 private:
  void note(std::size_t offset, const std::string& what) { problems_.atOffset(file_, q_.offset + offset, which_ + what); }

  void picture() {
    if (q_.picture.empty()) return;
    const std::size_t at = q_.linesOffset - q_.picture.size();
    if (q_.picture.size() > questions::kMaxPicture)
      problems_.atOffset(file_, at, which_ + "picture of " + std::to_string(q_.picture.size()) + " bytes is larger than 20000");
    pcx::Image image;
    if (pcx::decode(q_.picture, image) < 0) {
      problems_.atOffset(file_, at, which_ + "picture is not a readable PCX");
      return;
    }
    const long x = q_.get("pictureX"), y = q_.get("pictureY");
    if (x < 0 || y < 0 || x + image.width > kPictureRoomX || y + image.height > kPictureRoomY)
      problems_.atOffset(file_, at, which_ + "picture of " + std::to_string(image.width) + "x" +
                                        std::to_string(image.height) + " at " + std::to_string(x) + ", " +
                                        std::to_string(y) + " reaches outside the question area");
  }

  void position(const char* field, int entry, long maxRow, int rowShift) {
    const long column = q_.get(field, entry, 0), row = q_.get(field, entry, 1);
    if (column < 0 || column >= kColumns || row < 1 || row + rowShift > maxRow)
      note(4, std::string(field) + " " + std::to_string(entry + 1) + " (" + std::to_string(column) + "," +
                  std::to_string(row) + ") is not on the question's rows");
  }

  void blank(long lines) {
    const long labels = q_.get("labelCount"), blanks = q_.get("blankCount");
    if (labels < 0 || labels > 19) note(10, "labelCount " + std::to_string(labels) + " is not 0 to 19");
    if (blanks < 1 || blanks > 20) note(136, "blankCount " + std::to_string(blanks) + " is not 1 to 20");
    if (q_.get("headLines") < 0 || q_.get("bodyLines") < 0 || q_.get("headLines") + q_.get("bodyLines") > lines)
      note(6, "head and body lines are more than the question's lines");
    for (int i = 0; i < std::clamp<long>(labels, 0, 19); ++i) position("labelPos", i, lines, 0);
    for (int i = 0; i < std::clamp<long>(blanks, 0, 20); ++i) position("blankPos", i, lines, 0);
  }

  void yesNo(long lines) {
    const long head = q_.get("headLines");
    if (head < 0 || head > lines) note(6, "headLines is more than the question's lines");
    int statements = 0;
    for (long i = std::max(0L, head); i < static_cast<long>(q_.lines.size()); ++i)
      if (q_.lines[i].find('?') != std::string::npos) {
        if (statements < 20) {
          const long expected = q_.get("expected", statements);
          if (expected != 0 && expected != 1) note(14, "answer " + std::to_string(statements + 1) + " is not 1 or 0");
        }
        ++statements;
      }
    if (statements == 0) note(4, "no statement (a line with '?') to answer");
    if (statements > 20) note(4, std::to_string(statements) + " statements, more than 20 answers");
  }

  void order(long lines) {
    const long head = q_.get("headLines"), items = q_.get("itemCount");
    if (items < 1 || items > 20) {
      note(10, "itemCount " + std::to_string(items) + " is not 1 to 20");
      return;
    }
    std::vector<bool> seen(items + 1, false);
    for (int k = 0; k < items; ++k) {
      const long j = q_.get("order", k);
      if (j < 1 || j > items || seen[j]) {
        note(14, "order is not the items 1 to " + std::to_string(items) + " each once");
        break;
      }
      seen[j] = true;
    }
    long firstLine = head;
    for (int j = 0; j < items; ++j) {
      const long n = q_.get("itemLines", j);
      if (n < 1) note(54, "item " + std::to_string(j + 1) + " has no lines");
      if (q_.get("labelPos", j, 1) != firstLine + 1)
        note(94, "label of item " + std::to_string(j + 1) + " is not beside its first line (row " +
                     std::to_string(firstLine + 1) + ")");
      position("labelPos", j, lines + 2, 2);
      firstLine += n;
    }
    if (firstLine != lines) note(54, "the items' lines do not add up to the lines after the head");
  }

  const std::string& file_;
  const Question& q_;
  Problems& problems_;
  std::string which_;
};

}  // namespace

std::set<int> checkQuestionBase(const std::string& file, std::span<const std::uint8_t> bytes, Problems& problems) {
  questions::QuestionBase base;
  std::set<int> numbers;
  if (!questions::readQuestionBase(file, bytes, base, problems)) return numbers;
  for (const Question& q : base.questions) {
    if (!numbers.insert(q.number).second)
      problems.atOffset(file, q.offset, "question " + std::to_string(q.number) + " stands twice; the second is never asked");
    QuestionCheck(file, q, problems).run();
  }
  return numbers;
}

void checkCaseList(const std::string& file, std::span<const std::uint8_t> bytes,
                   const std::optional<std::set<int>>& questionNumbers, Problems& problems) {
  cases::CaseList list;
  if (!cases::readCaseList(file, bytes, list, problems)) return;
  if (list.questionCount <= 0) problems.atOffset(file, 0, "the list asks no question");
  if (!questionNumbers) {
    problems.atOffset(file, 0, "there is no question base tevquiz.dat to ask from");
    return;
  }
  for (std::size_t i = 0; i < list.numbers.size(); ++i)
    if (!questionNumbers->count(list.numbers[i]))
      problems.atOffset(file, 2 + 2 * i, "question " + std::to_string(list.numbers[i]) + " is not in tevquiz.dat");
}

}  // namespace tevkit::check
