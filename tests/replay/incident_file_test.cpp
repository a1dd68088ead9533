// The incident file reader on small files built in the test, whole and damaged.
#include "replay/incident_file.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "replay/catalogue.h"
#include "support/headless_machine.h"
#include "support/incident_bytes.h"
#include "support/temp_directory.h"

namespace {

using support::frame;
using support::incidentBytes;
using support::IncidentContent;
using support::RecordContent;
namespace format = replay::incident_format;

// A nonzero value, so that a text terminator written one byte too far changes a guard byte and is
// noticed.
constexpr char kGuard = '\x5A';
constexpr std::size_t kGuardBytes = 16;

// The text buffers of the run, each followed by guard bytes that no read may touch.
class Buffers {
 public:
  // take() fills the whole buffer with the guard value, not zeros, so a text that reads back as
  // empty must have had its terminator written by the reader.
  Buffers() {
    head.name = take(format::kNameBytes);
    head.InfoStr = take(format::kInfoStrBytes);
    for (char*& text : head.Name) text = take(format::kParameterNameBytes);
    for (char*& text : rec.str) text = take(format::kRecordTextBytes);
  }
  bool guardsIntact() const {
    for (const auto& [block, size] : blocks_)
      for (std::size_t i = size; i < size + kGuardBytes; ++i)
        if (block[i] != kGuard) return false;
    return true;
  }

  replay::IncidentHeader head;
  replay::IncidentRecord rec;

 private:
  // The returned pointer stays valid as storage_ grows, because moving a vector keeps its heap
  // block. blocks_ remembers the usable size, after which the guard bytes begin.
  char* take(std::size_t size) {
    storage_.emplace_back(size + kGuardBytes, kGuard);
    blocks_.push_back({storage_.back().data(), size});
    return storage_.back().data();
  }
  std::vector<std::vector<char>> storage_;
  std::vector<std::pair<char*, std::size_t>> blocks_;
};

class IncidentFileTest : public ::testing::Test {
 protected:
  // The file is written as T.DF and opened as t.df, so opening also relies on names being matched
  // without regard to case. The caller closes the handle.
  dos::Handle openBytes(const std::string& bytes) {
    dir_.write("T.DF", bytes);
    const dos::Handle file = dos::open("t.df");
    EXPECT_GT(file, 0);
    return file;
  }
  // Header and index as an opening reads them.
  bool readAll(const std::string& bytes) {
    const dos::Handle file = openBytes(bytes);
    // The index is built only after a good header, since lastRecord from that header says how far
    // to go. The result is kept in ok so that the file is closed on failure too.
    const bool ok = replay::readHeader(file, b_.head) &&
                    replay::indexRecords(file, b_.head.lastRecord, recordPos_, b_.rec, nullptr);
    dos::close(file);
    return ok;
  }

  support::HeadlessMachine m_;
  support::TempDirectory dir_;
  Buffers b_;
  // Not initialised here: the indexing has to fill it, with 0 in the entries past the last record.
  std::uint32_t recordPos_[format::kMaxRecords];
};

TEST_F(IncidentFileTest, HeaderInItsOrderAndRecordsFoundAgainThroughTheirPositions) {
  IncidentContent content;
  content.name = "154_01";
  content.InfoStr = "Engine failure";
  content.Name[0] = "Vy";
  content.Name[14] = "MSK";
  content.Name[15] = "";
  content.layout[0] = 248;
  content.layout[9] = -17;
  content.layout[35] = 0x1234;
  RecordContent first = frame("crew", "", ".alarm");
  first.w[5] = -3;
  // The cast stores the bit pattern 0x8001, which is -32767 as a signed word. Its two bytes
  // differ, so swapped bytes or a lost sign would show.
  first.w[20] = static_cast<std::int16_t>(0x8001);
  RecordContent second;
  second.w[0] = 255;
  second.str = {"", "", std::string(199, 'x')};
  content.records = {first, second, frame("last")};
  std::string bytes = incidentBytes(content) + "trailing bytes are not read";
  ASSERT_TRUE(readAll(bytes));

  EXPECT_EQ(b_.head.lastRecord, 2);
  EXPECT_STREQ(b_.head.name, "154_01");
  EXPECT_STREQ(b_.head.InfoStr, "Engine failure");
  EXPECT_STREQ(b_.head.Name[0], "Vy");
  EXPECT_STREQ(b_.head.Name[14], "MSK");
  EXPECT_STREQ(b_.head.Name[15], "");
  EXPECT_EQ(b_.head.layout[0], 248);
  EXPECT_EQ(b_.head.layout[9], -17);
  EXPECT_EQ(b_.head.layout[35], 0x1234);

  const dos::Handle file = openBytes(bytes);
  // The records are read out of file order, so each one has to be found by its stored position and
  // not by where the previous read stopped.
  for (int i : {1, 0, 2}) {
    ASSERT_EQ(dos::seek(file, static_cast<long>(recordPos_[i]), dos::Origin::Start), recordPos_[i]);
    ASSERT_TRUE(replay::readRecord(file, b_.rec));
    EXPECT_EQ(b_.rec.w[0], content.records[i].w[0]) << i;
    for (int t = 0; t < 3; ++t) EXPECT_EQ(b_.rec.str[t], content.records[i].str[t]) << i << " " << t;
  }
  EXPECT_EQ(b_.rec.str[1], std::string());  // a lone terminator is an empty text
  // The loop ended on record 2, so record 0 is read again before its words are checked.
  dos::seek(file, static_cast<long>(recordPos_[0]), dos::Origin::Start);
  replay::readRecord(file, b_.rec);
  EXPECT_EQ(b_.rec.w[5], -3);
  EXPECT_EQ(b_.rec.w[20], static_cast<std::int16_t>(0x8001));
  dos::close(file);
  EXPECT_EQ(recordPos_[3], 0u);
  EXPECT_TRUE(b_.guardsIntact());
}

TEST_F(IncidentFileTest, LastRecordZeroIndexesOneRecordAndANegativeOneNone) {
  IncidentContent content;
  content.records = {frame("a"), frame("b")};
  // The header's lastRecord is an index, not a count: 0 means one record, although the file holds
  // two.
  content.lastRecord = 0;
  // Filled with 77 first, so a 0 found afterwards was written by the indexing and was not there by
  // chance.
  std::fill(std::begin(recordPos_), std::end(recordPos_), 77u);
  ASSERT_TRUE(readAll(incidentBytes(content)));
  EXPECT_GT(recordPos_[0], 0u);
  EXPECT_EQ(recordPos_[1], 0u);
  // Indexing reads through b_.rec, which keeps the last record read; "a" shows that the second
  // record was not touched.
  EXPECT_STREQ(b_.rec.str[0], "a");

  content.lastRecord = -1;
  std::fill(std::begin(recordPos_), std::end(recordPos_), 77u);
  ASSERT_TRUE(readAll(incidentBytes(content)));
  EXPECT_EQ(b_.head.lastRecord, -1);
  for (std::uint32_t position : recordPos_) ASSERT_EQ(position, 0u);
}

TEST_F(IncidentFileTest, TextsAsLongAsTheirBuffersAllowAreRead) {
  IncidentContent content;
  content.name = std::string(format::kMaxNameLength, 'n');
  // A title as long as the incident list shows, which was listed and then refused.
  content.InfoStr = std::string(replay::kListLineBytes - 3, 'i');
  content.Name.fill(std::string(format::kParameterNameBytes - 1, 'p'));
  content.records = {frame(std::string(199, 'a'), std::string(199, 'b'), std::string(199, 'c'))};
  // The resize keeps the full-length first record and adds empty frames up to the limit, so the
  // last index is kMaxRecords - 1, the highest lastRecord accepted.
  content.records.resize(format::kMaxRecords, frame());
  ASSERT_TRUE(readAll(incidentBytes(content)));
  // This is 72 characters: a list line has two digits before the title and a terminator after it,
  // which are the 3 bytes taken off.
  EXPECT_EQ(std::strlen(b_.head.InfoStr), replay::kListLineBytes - 3);
  EXPECT_EQ(b_.head.lastRecord, format::kMaxLastRecord);
  EXPECT_GT(recordPos_[format::kMaxLastRecord], recordPos_[format::kMaxLastRecord - 1]);
  EXPECT_TRUE(b_.guardsIntact());
}

struct DamageCase {
  const char* what;
  std::string bytes;
};

// Found by GoogleTest when it prints a parameter, so a failure shows the description instead of
// the raw bytes of the struct.
void PrintTo(const DamageCase& c, std::ostream* out) { *out << c.what; }

IncidentContent oneFrame() {
  IncidentContent content;
  content.records = {frame("msg", "", "")};
  return content;
}

// Takes a plain function pointer, so the lambdas passed in cannot capture anything. Each case thus
// differs from the one-frame incident only by its own change.
IncidentContent with(void (*change)(IncidentContent&)) {
  IncidentContent content = oneFrame();
  change(content);
  return content;
}

// Where the whole file would be cut short: the bytes before a given offset.
std::string cutAt(std::size_t fromEnd) {
  const std::string bytes = incidentBytes(oneFrame());
  return bytes.substr(0, bytes.size() - fromEnd);
}

std::vector<DamageCase> damagedFiles() {
  const std::string whole = incidentBytes(oneFrame());
  // The only record is the word block plus 6 text bytes: "msg" with its terminator makes 4, and
  // the two empty texts add a terminator each. What is left is the header.
  const std::size_t headerBytes = whole.size() - (format::kRecordWordBytes + 6);
  // The cuts from the end follow from those 6 bytes: cutAt(26) leaves 22 of the 42 block bytes,
  // cutAt(3) leaves "msg" without a terminator, and cutAt(1) drops just the terminator of the
  // third text.
  return {
      {"name longer than 8, so name.pdf would not fit",
       incidentBytes(with([](IncidentContent& s) { s.name = std::string(9, 'n'); }))},
      {"name longer than its buffer", incidentBytes(with([](IncidentContent& s) { s.name = std::string(40, 'n'); }))},
      {"title of 73 characters", incidentBytes(with([](IncidentContent& s) { s.InfoStr = std::string(73, 'i'); }))},
      {"parameter name of 15 characters",
       incidentBytes(with([](IncidentContent& s) { s.Name[15] = std::string(15, 'p'); }))},
      {"record text of 200 characters",
       incidentBytes(with([](IncidentContent& s) { s.records[0].str[2] = std::string(200, 'c'); }))},
      {"lastRecord 1000",
       incidentBytes(with([](IncidentContent& s) { s.records.resize(format::kMaxRecords + 1, frame()); }))},
      {"lastRecord beyond the records in the file", incidentBytes(with([](IncidentContent& s) { s.lastRecord = 3; }))},
      {"empty file", ""},
      {"ends inside lastRecord", whole.substr(0, 1)},
      {"ends inside the name, without its terminator", whole.substr(0, 5)},
      {"ends inside the parameter names", whole.substr(0, 20)},
      {"ends inside the layout", whole.substr(0, headerBytes - 10)},
      {"ends before the last reserved byte", whole.substr(0, headerBytes - 1)},
      {"ends inside the 42-byte block", cutAt(6 + 20)},
      {"ends inside a record text", cutAt(3)},
      {"ends before the last terminator", cutAt(1)},
  };
}

// The fixture already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class DamagedIncidentFile : public IncidentFileTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedIncidentFile, IsRejectedWithinItsBuffers) {
  // Rejection alone is not enough: an overlong text could be refused after it had already run over
  // its buffer, which the guard check catches.
  EXPECT_FALSE(readAll(GetParam().bytes));
  EXPECT_TRUE(b_.guardsIntact());
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedIncidentFile, ::testing::ValuesIn(damagedFiles()),
                         [](const ::testing::TestParamInfo<DamageCase>& info) {
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names and needs them unique, so "lastRecord 1000" becomes
                           // lastRecord_1000 and two descriptions must not differ in punctuation
                           // alone.
                           std::string name;
                           for (const char* c = info.param.what; *c; ++c)
                             name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                           return name;
                         });

}  // namespace
