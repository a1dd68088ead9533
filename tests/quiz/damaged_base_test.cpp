// Damaged question bases and case lists: the test still ends with its result, and what
// could not be read is neither shown nor counted.
#include <gtest/gtest.h>

#include "quiz/quiz_state.h"
#include "quiz_fixture.h"

namespace {

using namespace quiztest;

// Enough keys to answer `questions` numeric questions and close the result window.
std::string answering(int questions) {
  std::string keys;
  // Enter leaves the field empty and Space passes the key wait. A run that asks fewer questions
  // just leaves keys over; too few keys would keep it from reaching exit code 10.
  for (int i = 0; i < questions; ++i) keys += "Enter Space ";
  return keys + "Space";
}

struct Outcome {
  int exitCode;
  int asked;
};

// The count is read from the global quiz::run after the program has ended, before a later run can
// change it.
Outcome runOn(const Bytes& base, const Bytes& list, int questions) {
  QuizRun q(answering(questions));
  const int exitCode = q.run(base, list);
  return {exitCode, quiz::run.askedCount};
}

TEST(DamagedBase, ABaseCutAnywhereEndsWithItsResult) {
  const Bytes base = questionBase({numericRows(2, 1), numericRows(3, 2), numericRows(1, 3)}, {1, 2, 3});
  const Bytes list = caseList({1, 2, 3});
  // The index count is the last two bytes of a base, so after a cut whatever bytes now come last
  // are taken for it. How many questions survive depends on the cut, hence only an upper bound on
  // asked.
  for (std::size_t length = 0; length < base.size(); ++length) {
    const Bytes cut(base.begin(), base.begin() + static_cast<long>(length));
    const Outcome outcome = runOn(cut, list, 3);
    EXPECT_EQ(outcome.exitCode, 10) << length << " bytes";
    EXPECT_LE(outcome.asked, 3);
  }
  // The whole base asks all three, which shows that the keys and the list were sufficient for the
  // cut ones.
  EXPECT_EQ(runOn(base, list, 3).asked, 3);
}

TEST(DamagedBase, LyingIndexAndRecordsAreNotAsked) {
  const Bytes record = numericRows(1, 1).bytes();
  const auto size = static_cast<std::uint32_t>(record.size());
  Bytes lyingCount = questionBase(record, {{1, 0}});
  // This is the low byte of the closing count: the index now claims 50 entries of 6 bytes, 300
  // bytes, but holds one.
  lyingCount[lyingCount.size() - 2] = 50;
  Record hugePicture = numericRows(1, 1);
  // The sizes are set without adding any bytes, so the records claim far more than they carry.
  hugePicture.set("pictureSize", 1 << 30);
  Record manyLines = numericRows(1, 1);
  manyLines.set("lineCount", 30000);
  const Bytes bases[] = {
      lyingCount,
      questionBase(record, {{1, size}, {2, size + 1000}, {3, 0xFFFFFFFE}}),
      questionBase({hugePicture, manyLines}, {1, 2}),
  };
  for (const Bytes& base : bases) {
    const Outcome outcome = runOn(base, caseList({1, 2, 3}), 3);
    EXPECT_EQ(outcome.exitCode, 10);
    EXPECT_EQ(outcome.asked, 0);
  }
}

TEST(DamagedBase, AHugeRecordUnderEveryIndexEntry) {
  Record huge = numericRows(1, 1);
  // Setting lineBytes directly leaves lineCount at 1, so the reader takes only the start of this
  // line.
  huge.lineBytes = std::string(1 << 20, 'x');  // one line of a megabyte, no line feed
  Bytes records = huge.bytes();
  Record hugePicture = numericRows(1, 1);
  hugePicture.picture(Bytes(1 << 20, 0x0A));
  const Bytes second = hugePicture.bytes();
  const auto secondOffset = static_cast<std::uint32_t>(records.size());
  records.insert(records.end(), second.begin(), second.end());
  std::vector<IndexEntry> entries;
  std::vector<std::int16_t> numbers;
  for (std::int16_t n = 1; n <= 40; ++n) {
    // Odd numbers lead to the long line and even ones to the large picture, so 20 of the 40 can be
    // asked.
    entries.push_back({n, n % 2 ? 0u : secondOffset});
    numbers.push_back(n);
  }
  const Outcome outcome = runOn(questionBase(records, entries), caseList(numbers), 20);
  EXPECT_EQ(outcome.exitCode, 10);
  EXPECT_EQ(outcome.asked, 20) << "the record with the long line is asked, the picture too large is not";
}

TEST(DamagedBase, ACaseListThatEndsEarlyEndsTheTest) {
  const Bytes base = questionBase({numericRows(1, 1)}, {1});
  // The list claims 300 numbers but holds two, so reading it must end at the end of the file.
  Bytes list = caseList(300, {1, 1});
  list.push_back(1);  // half a word
  const Outcome outcome = runOn(base, list, 2);
  EXPECT_EQ(outcome.exitCode, 10);
  EXPECT_EQ(outcome.asked, 2);
  // The braces make one byte of value 5, too short even for the 2-byte count.
  EXPECT_EQ(runOn(base, Bytes{5}, 0).exitCode, 10) << "a list of one byte asks nothing";
}

}  // namespace
