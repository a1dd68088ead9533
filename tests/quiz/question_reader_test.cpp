// Finding and reading questions, and what the readers make of damaged files.
#include "quiz/question_reader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "platform/machine/dos.h"
#include "quiz/quiz_state.h"
#include "quiz_fixture.h"

namespace {

using namespace quiztest;

// Calls the index and question readers directly, without running the test program. open() puts a
// base in place and locates its index, read() finds a number and reads its record, and the results
// are looked up in the global quiz::run.
class Reader : public ::testing::Test {
 protected:
  // Members are built before this body runs, so the machine in q_ already exists when the picture
  // buffer is allocated.
  Reader() { quiz::run.buff_pcx = static_cast<std::uint8_t*>(dos::allocate(format::kMaxPictureSize)); }
  // The body runs before q_ is destroyed, so the streams are closed while the machine is still
  // there.
  ~Reader() override { dos::closeAllStreams(); }

  void open(const Bytes& base) {
    // A test may open several bases in turn, and the stream of the last one is closed before its
    // file is written anew.
    if (quiz::run.tev_baza) dos::closeStream(quiz::run.tev_baza);
    q_.dir().write("tevquiz.dat", std::string_view(reinterpret_cast<const char*>(base.data()), base.size()));
    quiz::run.tev_baza = dos::openStream("tevquiz.dat", "rb");
    // A fatal failure leaves only open(), not the test that called it.
    ASSERT_NE(quiz::run.tev_baza, nullptr);
    quiz::locateIndex();
  }
  // The kind read for the number, or kNotReadable when it is not found either.
  int read(std::int16_t number) {
    const auto offset = quiz::findQuestion(number);
    return offset ? quiz::readQuestion(*offset) : quiz::kNotReadable;
  }
  const char* line(int i) const { return quiz::run.question.lines[i]; }

  QuizRun q_{""};
};

Record blankWithLines(const std::vector<std::string>& lines) {
  Record r(format::BlankQuestion);
  r.text(lines);
  return r;
}

TEST_F(Reader, TheIndexEntryNearestToTheIndexStartWins) {
  const Record first = blankWithLines({"first"});
  const Record second = blankWithLines({"second"});
  Bytes records = first.bytes();
  const auto secondOffset = static_cast<std::uint32_t>(records.size());
  const Bytes more = second.bytes();
  records.insert(records.end(), more.begin(), more.end());
  // Number 7 has two entries and the first one listed leads to the second record, so reading
  // "second" shows which entry was taken. Entries may also share a record, as 7 and 8 do at offset
  // 0.
  open(questionBase(records, {{7, secondOffset}, {7, 0}, {8, 0}}));
  EXPECT_EQ(quiz::run.indexCount, 3);
  EXPECT_EQ(quiz::run.indexStart, static_cast<long>(records.size()));
  EXPECT_EQ(read(7), format::BlankQuestion);
  EXPECT_STREQ(line(0), "second");
  EXPECT_EQ(read(8), format::BlankQuestion);
  EXPECT_STREQ(line(0), "first");
  EXPECT_FALSE(quiz::findQuestion(9)) << "no entry carries 9";
}

TEST_F(Reader, LinesAreReadSeventyThreeBytesAtMost) {
  const std::string x72(72, 'a'), x73(73, 'b'), x80(80, 'c');
  Record r(format::YesNoQuestion);
  r.lineBytes = x72 + "\n" + x73 + "\n" + x80 + "\nlast";
  // Set by hand, since the four lines written are read as six. 72 letters and their line feed just
  // fill the 73 bytes, 73 letters leave the line feed over as a line of its own, and 80 split into
  // 73 and 7.
  r.set("lineCount", 6);
  open(questionBase({r}, {1}));
  ASSERT_EQ(read(1), format::YesNoQuestion);
  EXPECT_EQ(line(0), x72);
  EXPECT_EQ(line(1), x73);
  EXPECT_STREQ(line(2), "") << "the line feed of the 73 characters, read on its own";
  EXPECT_EQ(line(3), std::string(73, 'c'));
  EXPECT_EQ(line(4), std::string(7, 'c'));
  // No line feed ends this text and the index follows directly, its first byte being 1. The exact
  // match therefore also shows that reading stops at the index.
  EXPECT_STREQ(line(5), "last") << "a line the file ends in is used as read";
}

TEST_F(Reader, BlocksAreReadAtTheirOffsetsWithTheRealAndThePicture) {
  Record r(format::NumericQuestion);
  r.setReal("rightValue", 2.5).set("lineColor", 9).set("backColor", -2).set("pictureX", 300);
  // The picture lies between the block and the lines, so the first line comes out right only if
  // exactly pictureSize bytes were read before it.
  r.picture(Bytes{0x0A, 1, 2, 3}).text({"after the picture"});
  Record noPicture(format::OrderQuestion);
  noPicture.set("itemCount", 1).set("order", 1).set("itemLines", 1).setPosition("labelPos", 0, 4, 1);
  noPicture.text({"right after the block"});
  open(questionBase({r, noPicture}, {1, 2}));
  ASSERT_EQ(read(1), format::NumericQuestion);
  const quiz::Question& question = quiz::run.question;
  EXPECT_EQ(question.real(format::numeric::rightValue), 2.5);
  EXPECT_EQ(question.word(format::numeric::lineColor), 9);
  // A word is signed, so -2 comes back as -2 and not as 65534.
  EXPECT_EQ(question.word(format::numeric::backColor), -2);
  EXPECT_EQ(question.word(format::numeric::pictureX), 300);
  EXPECT_EQ(question.dword(format::numeric::pictureSize), 4u);
  EXPECT_EQ(std::memcmp(quiz::run.buff_pcx, "\x0A\x01\x02\x03", 4), 0);
  EXPECT_STREQ(line(0), "after the picture");
  // This read overwrites quiz::run.question, which the reference above names, so the checks on the
  // first record have to come before it.
  ASSERT_EQ(read(2), format::OrderQuestion);
  EXPECT_EQ(quiz::run.question.position(format::order::labelPos, 0).column, 4);
  EXPECT_STREQ(line(0), "right after the block");
}

TEST_F(Reader, RecordsBeyondTheFormatsLimitsCannotBeRead) {
  struct Case {
    const char* what;
    std::function<void(Record&)> damage;
    // Cases that name no kind of their own damage a blank question.
    int kind = format::BlankQuestion;
  };
  // A valid order of three items, each one line long, with labels in column 0 of rows 2, 3 and 4.
  const auto order3 = [](Record& r) {
    r.set("itemCount", 3).set("order", 1, 0).set("order", 2, 1).set("order", 3, 2);
    for (int j = 0; j < 3; ++j) r.set("itemLines", 1, j).setPosition("labelPos", j, 0, j + 2);
  };
  // Some of these are within the limits taken singly: 10 head lines and 11 body lines make 21
  // together, and 20000 bytes is a legal picture size but the file doesn't hold that many.
  const Case cases[] = {
      {"kind 0", [](Record& r) { r.kind = 0; }},
      {"kind 5", [](Record& r) { r.kind = 5; }},
      {"21 lines", [](Record& r) { r.set("lineCount", 21); }},
      {"a negative line count", [](Record& r) { r.set("lineCount", -1); }},
      {"21 head lines", [](Record& r) { r.set("headLines", 21); }},
      {"body lines past the table", [](Record& r) { r.set("headLines", 10).set("bodyLines", 11); }},
      {"20 labels", [](Record& r) { r.set("labelCount", 20); }},
      {"21 blanks", [](Record& r) { r.set("blankCount", 21); }},
      {"a picture of 20001 bytes", [](Record& r) { r.set("pictureSize", 20001); }},
      {"a picture of 4 GiB - 1", [](Record& r) { r.set("pictureSize", -1); }},
      {"a picture cut short", [](Record& r) { r.set("pictureSize", 20000); }},
      {"21 head lines", [](Record& r) { r.set("headLines", 21); }, format::YesNoQuestion},
      {"21 lines", [](Record& r) { r.set("lineCount", 21); }, format::NumericQuestion},
      {"21 items",
       [&](Record& r) {
         order3(r);
         r.set("itemCount", 21);
       },
       format::OrderQuestion},
      {"item 0 in the order",
       [&](Record& r) {
         order3(r);
         // The value comes before the entry: this puts item 0 in the second place.
         r.set("order", 0, 1);
       },
       format::OrderQuestion},
      {"item 4 of 3 in the order",
       [&](Record& r) {
         order3(r);
         r.set("order", 4, 2);
       },
       format::OrderQuestion},
      {"a label in row 0",
       [&](Record& r) {
         order3(r);
         // Here the entry comes first, then column and row: the second label goes to row 0.
         r.setPosition("labelPos", 1, 0, 0);
       },
       format::OrderQuestion},
      {"item lines past the table",
       [&](Record& r) {
         order3(r);
         // With one line for each of the other two items this makes 21 lines, one more than the
         // table holds.
         r.set("itemLines", 19, 2);
       },
       format::OrderQuestion},
      {"negative item lines",
       [&](Record& r) {
         order3(r);
         r.set("itemLines", -1, 0);
       },
       format::OrderQuestion},
  };
  for (const Case& c : cases) {
    Record r(c.kind);
    r.text({"a", "b", "c", "d", "e"});
    if (c.kind == format::OrderQuestion) order3(r);
    open(questionBase({r}, {1}));
    // The same record is read undamaged first, so the refusal below can only come from the damage.
    ASSERT_EQ(read(1), c.kind) << "undamaged: " << c.what;
    c.damage(r);
    open(questionBase({r}, {1}));
    EXPECT_EQ(read(1), quiz::kNotReadable) << c.what;
  }
}

TEST_F(Reader, RecordsCutShortOrOutsideTheFileCannotBeRead) {
  const Bytes record = blankWithLines({"line"}).bytes();
  // Three bytes end inside the 4-byte head of a record, and 4 + 221 end two bytes short of the
  // 223-byte block.
  for (const std::size_t keep : {std::size_t{3}, std::size_t{4 + 221}}) {
    const Bytes cut(record.begin(), record.begin() + static_cast<long>(keep));
    open(questionBase(cut, {{1, 0}}));
    EXPECT_EQ(read(1), quiz::kNotReadable) << keep << " bytes";
  }
  // Both offsets lie outside the file, the second at the very top of the 32-bit range.
  open(questionBase(record, {{1, 100000}, {2, 0xFFFFFFFF}}));
  EXPECT_EQ(read(1), quiz::kNotReadable);
  EXPECT_EQ(read(2), quiz::kNotReadable);
}

TEST_F(Reader, AnIndexThatDoesNotFitInTheFileHasNoEntries) {
  const Bytes record = blankWithLines({"line"}).bytes();
  Bytes lying = questionBase(record, {{1, 0}});
  lying[lying.size() - 2] = 0xFF;  // 255 entries of 6 bytes in a file of 240
  Bytes negative = questionBase(record, {{1, 0}});
  // The high byte makes the count 0x8001, which is -32767 as a signed word. Both bases have the
  // same length, so the size of the other one serves here.
  negative[lying.size() - 1] = 0x80;
  // The last two, with no byte and with one, are too short to hold a count at all.
  for (const Bytes& base : {lying, negative, Bytes{}, Bytes{1}}) {
    open(base);
    EXPECT_EQ(quiz::run.indexCount, 0);
    EXPECT_EQ(read(1), quiz::kNotReadable);
  }
}

// A full index and a case list of 32767 numbers it lacks: searched on disk for each, this
// took some ten minutes in which no key and no signal was taken.
TEST_F(Reader, AFullIndexIsSearchedWithoutReadingItAgainForEachNumber) {
  const Bytes record = blankWithLines({"line"}).bytes();
  // With the entry added below these make 32767, the largest count a signed word can hold.
  std::vector<IndexEntry> entries(32766, {1000, 0});
  entries.push_back({7, 0});
  open(questionBase(record, entries));
  ASSERT_EQ(quiz::run.indexCount, 32767);
  // No entry carries 9, so a search can't stop early and each call is the worst case.
  for (int i = 0; i < 32767; ++i) ASSERT_FALSE(quiz::findQuestion(9));
  EXPECT_EQ(read(7), format::BlankQuestion) << "the last entry is found too";
}

TEST_F(Reader, AVeryLongRecordIsReadOnlyAsFarAsItsTablesGo) {
  Record r = blankWithLines({});
  r.lineBytes = std::string(1 << 20, 'x');
  r.set("lineCount", 20);
  open(questionBase({r}, {1}));
  ASSERT_EQ(read(1), format::BlankQuestion);
  // Twenty lines of 73 bytes take 1460 bytes of the megabyte, and the last line is as full as the
  // others.
  EXPECT_EQ(std::strlen(line(19)), 73u);
}

}  // namespace
