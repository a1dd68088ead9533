/*
 * Puts one question on the screen and scores the answers to it. askQuestion finds the rows the
 * block needs, clears the screen when they do not fit or a picture comes with them, paints the
 * background, and hands over to the steps of the kind. Those steps read run.question, draw its
 * lines, take answers through the answer fields, and update the counters in run as well as the
 * attempt log. The background must be filled before the text, since glyphs set only their own
 * pixels.
 */
#include "quiz/ask_question.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/text/cp866.h"
#include "platform/ygraphics/ygraphics.h"
#include "quiz/answer_fields.h"
#include "quiz/attempt_log.h"
#include "quiz/order_question.h"
#include "quiz/question_area.h"
#include "quiz/quiz_state.h"
#include "quiz/test_screen.h"

namespace quiz {
namespace {

using area::drawTextLine;

// What the common frame needs of a kind's block.
struct Frame {
  int rows;
  std::uint32_t pictureSize;
  int backColor;
};

// Each kind stores these values at its own place in the block. The order kind needs two rows
// beyond its lines, for an empty row and the separator between ordered and unordered items.
Frame frameOf(int kind) {
  const Question& q = run.question;
  switch (kind) {
    case format::BlankQuestion:
      return {q.word(format::blank::lineCount), q.dword(format::blank::pictureSize), q.word(format::blank::backColor)};
    case format::NumericQuestion:
      return {q.word(format::numeric::lineCount), q.dword(format::numeric::pictureSize),
              q.word(format::numeric::backColor)};
    case format::YesNoQuestion:
      return {q.word(format::yesno::lineCount), q.dword(format::yesno::pictureSize), q.word(format::yesno::backColor)};
    default:
      return {q.word(format::order::lineCount) + 2, q.dword(format::order::pictureSize),
              q.word(format::order::backColor)};
  }
}

// The verdict on one answer, counted when right.
void judge(bool right) {
  if (right) {
    ++run.rightCount;
    area::drawRightVerdict();
  } else {
    area::drawWrongVerdict();
  }
}

void drawLines(int colour, int first, int count, int rowOffset) {
  for (int i = first; i < first + count; ++i) drawTextLine(colour, rowOffset + i, run.question.lines[i]);
}

void askBlank(int rowOffset) {
  namespace blank = format::blank;
  const Question& q = run.question;
  const int headLines = q.word(blank::headLines);
  const int bodyColor = q.word(blank::bodyColor);
  drawLines(q.word(blank::headColor), 0, headLines, rowOffset);
  if (const std::uint32_t size = q.dword(blank::pictureSize))
    area::showPicture(size, q.word(blank::pictureX), q.word(blank::pictureY), rowOffset);
  drawLines(bodyColor, headLines, q.word(blank::bodyLines), rowOffset);
  for (int i = 0; i < q.word(blank::labelCount); ++i)
    area::drawLabel(q.word(blank::labelColor), area::pointOf(q.position(blank::labelPos, i), rowOffset), i + 1);

  // A blank is asked until it is answered correctly, and each try raises askedCount. Two blanks
  // with one wrong try therefore count as 3 asked and 2 right.
  for (int b = 0; b < q.word(blank::blankCount); ++b) {
    const area::Point mark = area::pointOf(q.position(blank::blankPos, b), rowOffset);
    const int expected = q.word(blank::expected, b);
    for (;;) {
      eraseAnswerCells(20);
      // Yellow marks the blank being asked; the body colour is put back once it is filled.
      ygraphics::drawChar(colour::Yellow, mark.x, mark.y, '?');
      ++run.askedCount;
      const int answer = NumberField(kAnswerX, kAnswerY);
      logAnswer(std::to_string(answer), answer == expected);
      eraseAnswerCells(4);
      if (answer == expected) {
        ++run.rightCount;
        area::drawNumber(colour::White, kAnswerColumnX, mark.y, expected);
        area::drawRightVerdict();
        ygraphics::drawChar(bodyColor, mark.x, mark.y, '?');
        break;
      }
      area::drawWrongVerdict();
      // Holds the wrong verdict on the screen until a key is pressed, then the same blank is asked
      // again.
      readTypedKey();
    }
  }
}

void askNumeric(int rowOffset) {
  namespace numeric = format::numeric;
  const Question& q = run.question;
  const int lineCount = q.word(numeric::lineCount);
  drawLines(q.word(numeric::lineColor), 0, lineCount, rowOffset);
  if (const std::uint32_t size = q.dword(numeric::pictureSize))
    area::showPicture(size, q.word(numeric::pictureX), q.word(numeric::pictureY), rowOffset);
  ++run.askedCount;
  const double answer = RealField(kAnswerX, kAnswerY);
  eraseAnswerCells(10);
  // The comparison below is exact, on the full stored value, though the answer column shows it
  // rounded to two decimals: a stored 2.125 is matched by typing 2.125, not by the two decimals
  // shown.
  const double rightValue = q.real(numeric::rightValue);
  char shown[32];
  std::snprintf(shown, sizeof shown, "%.15g", answer);
  logAnswer(shown, answer == rightValue);
  std::snprintf(shown, sizeof shown, "%#.2f", rightValue);
  ygraphics::drawString(colour::White, kAnswerColumnX, area::topY(rowOffset + lineCount), shown);
  judge(answer == rightValue);
}

void askYesNo(int rowOffset) {
  namespace yesno = format::yesno;
  const Question& q = run.question;
  const int headLines = q.word(yesno::headLines);
  drawLines(q.word(yesno::headColor), 0, headLines, rowOffset);
  if (const std::uint32_t size = q.dword(yesno::pictureSize))
    area::showPicture(size, q.word(yesno::pictureX), q.word(yesno::pictureY), rowOffset);
  int statement = 0;
  for (int i = headLines; i < q.word(yesno::lineCount); ++i) {
    drawTextLine(q.word(yesno::statementColor), rowOffset + i, q.lines[i]);
    if (!std::strchr(q.lines[i], yesno::kStatementMark)) continue;
    eraseAnswerCells(20);
    ++run.askedCount;
    const int answer = YesNoChooser(kAnswerX, kAnswerY);
    const int expected = q.word(yesno::expected, statement);
    logAnswer(answer == 1 ? reinterpret_cast<const char*>(u8"Да") : reinterpret_cast<const char*>(u8"Нет"),
              answer == expected);
    ygraphics::drawString(colour::White, kAnswerColumnX, area::textY(rowOffset + i),
                          expected == 0 ? text::cp866(u8"Нет").view() : text::cp866(u8"Да").view());
    judge(answer == expected);
    ++statement;
  }
}

}  // namespace

int askQuestion(int kind) {
  eraseAnswerCells(20);
  const Frame frame = frameOf(kind);
  int rowOffset = run.rowOffset;
  // A question with a picture gets a fresh screen even when its rows would fit. Without one, a
  // block of 6 rows at offset 5 stays there as long as kRows is at least 11.
  if (rowOffset + frame.rows > area::kRows || frame.pictureSize != 0) {
    clearToLayout();
    rowOffset = 0;
  }
  area::fillRows(frame.backColor, rowOffset, rowOffset + frame.rows - 1);
  switch (kind) {
    case format::BlankQuestion:
      askBlank(rowOffset);
      break;
    case format::NumericQuestion:
      askNumeric(rowOffset);
      break;
    case format::YesNoQuestion:
      askYesNo(rowOffset);
      break;
    default:
      askOrder(rowOffset);
      break;
  }
  const bool order = kind == format::OrderQuestion;
  // After a picture the returned offset ignores the question's rows and starts again at the top;
  // imageShown records that a picture is on the screen.
  if (frame.pictureSize != 0) {
    run.imageShown = true;
    return order ? 1 : 0;
  }
  // An order question leaves one more empty row. From offset 5, a blank question of 4 lines
  // returns 9, while an order question of 4 lines takes 6 rows and returns 12.
  return rowOffset + frame.rows + (order ? 1 : 0);
}

}  // namespace quiz
