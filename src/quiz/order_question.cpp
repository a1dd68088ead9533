/*
 * Runs the order question as a list that is rebuilt after each right answer. Ordered items grow
 * downwards from the head lines, followed by an empty row, the separator, and the remaining lines
 * in their original sequence. rightOrder fixes the final sequence of lines before the first
 * answer, while the label rows are adjusted as items leave the lower part. A wrong number changes
 * the counters and the log but not the list.
 */
#include "quiz/order_question.h"

#include <algorithm>
#include <string>

#include "platform/text/cp866.h"
#include "platform/ygraphics/ygraphics.h"
#include "quiz/answer_fields.h"
#include "quiz/attempt_log.h"
#include "quiz/question_area.h"
#include "quiz/quiz_state.h"
#include "quiz/test_screen.h"

namespace quiz {
namespace {

namespace order = format::order;

constexpr auto kSeparator = text::cp866(u8"<---------------->");

struct OrderLayout {
  int rowOffset, headLines, headColor, itemColor, labelColor, backColor, lineCount;
};

void drawSeparator(const OrderLayout& o, int row) {
  ygraphics::drawString(o.headColor, area::kTextX, area::textY(o.rowOffset + row), kSeparator.view());
}

}  // namespace

void askOrder(int rowOffset) {
  const Question& q = run.question;
  const OrderLayout o{rowOffset,
                      q.word(order::headLines),
                      q.word(order::headColor),
                      q.word(order::itemColor),
                      q.word(order::labelColor),
                      q.word(order::backColor),
                      q.word(order::lineCount)};
  const int itemCount = q.word(order::itemCount);

  if (const std::uint32_t size = q.dword(order::pictureSize))
    area::showPicture(size, q.word(order::pictureX), q.word(order::pictureY), rowOffset);
  for (int i = 0; i < o.headLines; ++i) area::drawTextLine(o.headColor, rowOffset + i, q.lines[i]);
  // With H head lines, row H stays empty, the separator is on H + 1 and the items start at H + 2.
  drawSeparator(o, o.headLines + 1);
  for (int i = o.headLines; i < o.lineCount; ++i) area::drawTextLine(o.itemColor, rowOffset + i + 2, q.lines[i]);

  // Label rows change as items move; the block keeps them as read.
  BlockPosition labels[order::kMaxItems];
  for (int j = 0; j < itemCount; ++j) {
    labels[j] = q.position(order::labelPos, j);
    area::drawLabel(o.labelColor, area::pointOf({labels[j].column, labels[j].row + 2}, rowOffset), j + 1);
  }

  // The line indices in the right order, each item's lines from its label's row.
  int rightOrder[format::kMaxLines];
  // Built before the loop because label rows change there. Rows count from 1 and lines from 0.
  // With one head line, item 1 on rows 2 and 3, item 2 on row 4 and the order 2, 1, the result is
  // 3, 1, 2.
  int listed = 0;
  for (int k = 0; k < itemCount; ++k) {
    const int item = q.word(order::order, k);
    for (int t = 0; t < q.word(order::itemLines, item - 1); ++t) rightOrder[listed++] = labels[item - 1].row - 1 + t;
  }

  int orderedLines = 0;
  for (int k = 0; k < itemCount;) {
    const int item = q.word(order::order, k);
    const int lines = q.word(order::itemLines, item - 1);
    eraseAnswerCells(20);
    ++run.askedCount;
    const int answer = NumberField(kAnswerX, kAnswerY);
    logAnswer(std::to_string(answer), answer == item);
    if (answer != item) {
      eraseAnswerCells(20);
      area::drawWrongVerdict();
      readTypedKey();
      eraseAnswerCells(20);
      // k is not advanced, so the same place in the order is asked again, as another counted
      // question.
      continue;
    }
    // Clears from the first unordered row to the end of the block; the head and the items already
    // placed stay as drawn. Without this the new glyphs would mix with the old ones.
    area::fillRows(o.backColor, rowOffset + o.headLines + orderedLines, rowOffset + o.lineCount + 1);
    const int firstRow = o.headLines + orderedLines;
    for (int t = 0; t < lines; ++t)
      area::drawTextLine(o.itemColor, rowOffset + firstRow + t, q.lines[rightOrder[orderedLines + t]]);
    orderedLines += lines;
    area::drawLabel(o.labelColor, {area::kTextX + 8 * labels[item - 1].column, area::textY(rowOffset + firstRow)},
                    item);
    const int separatorRow = o.headLines + orderedLines + 1;
    drawSeparator(o, separatorRow);
    int notYetOrdered[format::kMaxLines];
    const int remaining = listed - orderedLines;
    std::copy(rightOrder + orderedLines, rightOrder + listed, notYetOrdered);
    // Sorting the line indices brings the remaining lines back to the order in which they were
    // first shown.
    std::sort(notYetOrdered, notYetOrdered + remaining);
    for (int r = 0; r < remaining; ++r)
      area::drawTextLine(o.itemColor, rowOffset + o.headLines + orderedLines + 2 + r, q.lines[notYetOrdered[r]]);
    const int separatorY = area::textY(rowOffset + separatorRow);
    for (int p = k + 1; p < itemCount; ++p) {
      const int later = q.word(order::order, p);
      // Items numbered after the placed one lay below it and move up by its lines; earlier ones
      // keep their place under the separator. In the example above, placing item 2 leaves label 1
      // at row 2, so it is drawn one row below the separator.
      if (later > item) labels[later - 1].row -= lines;
      area::drawLabel(
          o.labelColor,
          {area::kTextX + 8 * labels[later - 1].column, separatorY - 14 * (labels[later - 1].row - o.headLines)},
          later);
    }
    ++run.rightCount;
    area::drawRightVerdict();
    ++k;
  }
  eraseAnswerCells(20);
}

}  // namespace quiz
