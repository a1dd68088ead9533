// The record loop on small incidents built in the test: record kinds, messages, clocks,
// step mode, wrap-around and the points at which a hot key ends the replay.
#include <gtest/gtest.h>

#include <ostream>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine_screen.h"
#include "library_builder.h"
#include "platform/host/headless_host.h"
#include "platform/machine/dos.h"
#include "platform/machine/machine.h"
#include "platform/pcx/codec.h"
#include "platform/pcx/toolkit.h"
#include "platform/text/cp866.h"
#include "replay/replay_engine.h"
#include "replay/replay_state.h"
#include "sound/clip_playback.h"
#include "sound/sound_driver.h"

namespace {

using replaytest::anyOf;
using replaytest::EngineScreen;
using replaytest::Poll;
using support::frame;
using support::IncidentContent;
using support::RecordContent;
using uitest::expectText;

struct Rect {
  int x, y, w, h;
};
constexpr Rect kMessage[3] = {{8, 50, 200, 60}, {8, 120, 200, 60}, {8, 190, 200, 40}};

// Builds an incident whose layout has all three message windows. Window k, counted from 0, fills
// slots 8 + 4k to 11 + 4k with x, y, width and height, so the width of the third is slot 18. Slots
// 0 to 7, the two panes, keep what IncidentContent gives them.
IncidentContent withWindows(std::vector<RecordContent> records) {
  IncidentContent content;
  for (int k = 0; k < 3; ++k) {
    const Rect& r = kMessage[k];
    content.layout[8 + 4 * k] = static_cast<std::int16_t>(r.x);
    content.layout[9 + 4 * k] = static_cast<std::int16_t>(r.y);
    content.layout[10 + 4 * k] = static_cast<std::int16_t>(r.w);
    content.layout[11 + 4 * k] = static_cast<std::int16_t>(r.h);
  }
  content.records = std::move(records);
  return content;
}

RecordContent ofKind(std::int16_t kind, std::string str0 = "") {
  RecordContent record;
  record.w[0] = kind;
  record.str[0] = std::move(str0);
  return record;
}

// Text of the colour inside message window k, where putBoxText writes.
bool textIn(const EngineScreen& m, int k, int colour) {
  const Rect& r = kMessage[k];
  return anyOf(m, r.x + 3, r.y + 3, r.x + r.w - 5, r.y + r.h - 5, colour);
}

// Record 0 writes into windows 1 and 3, and records 1 to 25 are data frames without a message. The
// twentieth of those is record 20, so the text must still stand after record 19 and be gone after
// record 20.
TEST(RecordLoop, AWindowWithoutMessagesIsClearedAtTheTwentiethDataFrameOnly) {
  EngineScreen m;
  std::vector<RecordContent> records = {frame("A", "", ".C")};
  records.resize(26, frame());
  m.open(withWindows(records));
  // The first poll of record r comes after the messages of record r - 1.
  m.replay([&](const Poll& p) {
    if (p.count != 1 || p.record == 0) return;
    const int done = p.record - 1;
    if (done < 20) {
      EXPECT_TRUE(textIn(m, 0, 1)) << done;
      EXPECT_TRUE(textIn(m, 2, 4)) << done;
    } else if (done == 20) {
      EXPECT_FALSE(textIn(m, 0, 1));
      EXPECT_FALSE(textIn(m, 2, 4));
      m.paint(20, 60, 20, 60, 1);  // a mark that later frames must leave alone
    } else {
      EXPECT_EQ(m.pixel(0, 20, 60), 1) << done;
    }
    if (p.record == 25) replay::run.state.leaveReplay = 1;
  });
  EXPECT_EQ(m.polls().back().record, 25);
}

TEST(RecordLoop, WindowThreeWritesADottedTextInRedDotIncludedElseInDarkGrey) {
  EngineScreen m;
  m.open(withWindows({frame("", "", ".Fire"), frame("", "", "Fire"), frame()}));
  const Rect& r = kMessage[2];
  m.replay([&](const Poll& p) {
    if (p.record == 1 && p.count == 1) expectText(m, r.x + 4, r.y + 5, ".Fire", 4, 7);
    if (p.record == 2 && p.count == 1) {
      expectText(m, r.x + 4, r.y + 5, "Fire", 8, 7);
      replay::run.state.leaveReplay = 1;
    }
  });
}

TEST(RecordLoop, AMessageWindowOfWidthZeroIsAbsentAndNeverDrawnInto) {
  EngineScreen m;
  // The text comes with record 0, and the clear would come after record 20, the twentieth frame
  // without a message. Leaving at record 21 lets both go by first.
  std::vector<RecordContent> records = {frame("", "", "No window")};
  records.resize(22, frame());
  IncidentContent content = withWindows(records);
  content.layout[18] = 0;  // window 3 keeps its place and height but has no width
  m.open(content);
  const Rect& r = kMessage[2];
  // Painted after opening, which draws the screen anew. The area goes 8 pixels past the window's
  // place to the left and above and 4 below, so a stray frame would show too.
  m.paint(r.x - 8, r.y - 8, r.x + 40, r.y + r.h + 4, 5);
  m.replay([&](const Poll& p) {
    if (p.record == 21) replay::run.state.leaveReplay = 1;
  });
  EXPECT_TRUE(m.allOf(r.x - 8, r.y - 8, r.x + 40, r.y + r.h + 4, 5))
      << "neither its text nor the clear at the 20th frame";
}

struct WrapCase {
  const char* what;
  std::vector<std::int16_t> kinds;
  bool backwards;
  int start;
  std::vector<int> polls;  // the records polled, the last one leaving
  bool notice;
};

void PrintTo(const WrapCase& c, std::ostream* out) { *out << c.what; }

class WrapAround : public ::testing::TestWithParam<WrapCase> {};

TEST_P(WrapAround, GoesOnAtTheOtherEndAfterTheNoticeOnlyPastATimedRecord) {
  const WrapCase& c = GetParam();
  // The Enter is meant for the notice. If the notice comes, it takes the key, and the next readKey
  // finds the script used up and throws RunEnded; if not, Enter is still waiting with its scan
  // code 0x1C.
  EngineScreen m("shot:notice.png Enter");
  std::vector<RecordContent> records;
  for (std::int16_t kind : c.kinds) records.push_back(ofKind(kind));
  m.open(withWindows(records));
  // Set after opening, since opening puts both back to 0.
  replay::run.state.backwards = c.backwards ? 1 : 0;
  replay::run.state.currentRecord = static_cast<std::int16_t>(c.start);
  m.replayPolls(static_cast<int>(c.polls.size()));
  EXPECT_EQ(m.polledRecords(), c.polls);
  if (c.notice) {
    EXPECT_THROW(m.machine().keyboard().readKey(), support::RunEnded) << "the notice took the key";
    const support::Screenshot shot = uitest::readShot((m.dir.path() / "notice.png").c_str());
    expectText(shot, 160, 339, text::cp866(u8"Для продолжения нажмите любую клавишу..."), 0, 3);
  } else {
    EXPECT_EQ(m.machine().keyboard().readKey().scanCode, 0x1C) << "no notice took the key";
  }
}

// The poll lists follow from the kinds: a data frame (1) is polled twice, an instrument step (-4)
// and kind 200 once, a caption (254) and a picture (0) not at all. What counts for the notice is
// the record at the end that is passed. In the last case the replay runs from record 1 back past
// record 0, a picture, so it goes on at record 1 without a notice although kind 200 was polled.
INSTANTIATE_TEST_SUITE_P(
    Cases, WrapAround,
    ::testing::Values(WrapCase{"forwards past a data frame", {1, 1}, false, 0, {0, 0, 1, 1, 0}, true},
                      WrapCase{"forwards past an instrument step", {1, -4}, false, 0, {0, 0, 1, 0}, true},
                      WrapCase{"forwards past a caption", {1, 254}, false, 0, {0, 0, 0}, false},
                      WrapCase{"backwards past a data frame", {1, 1}, true, 0, {0, 0, 1}, true},
                      WrapCase{"backwards past a picture", {0, 200}, true, 1, {1, 1}, false}));

// A text for a window of width 0 stopped step mode with nothing new on the screen.
TEST(RecordLoop, StepModeDoesNotWaitAtATextForAnAbsentWindow) {
  EngineScreen m;
  // Record 0 has a text for window 2 alone, which is made absent below, and record 1 has one for
  // window 3. Step mode must run past the first and stop at the second.
  IncidentContent content = withWindows({frame("", "for window 2"), frame("", "", "x"), frame()});
  content.layout[10 + 4 * 1] = 0;  // window 2 absent
  m.open(content);
  replay::run.state.stepMode = 1;
  std::vector<int> waits;
  m.replay([&](const Poll& p) {
    if (p.waitingForKey) waits.push_back(p.record);
    if (p.record == 2) replay::run.state.leaveReplay = 1;
  });
  EXPECT_EQ(waits, (std::vector<int>{1}));
}

TEST(RecordLoop, StepModeWaitsOnlyAtDataFramesWithAMessage) {
  EngineScreen m;
  // Records 0 and 2 are data frames with a message. Record 1 has none, and record 3 has a string
  // but is of kind 200, so neither may stop the replay.
  m.open(withWindows({frame("m"), frame(), frame("", "", "x"), ofKind(200, "s"), frame()}));
  replay::run.state.stepMode = 1;
  std::vector<int> waits;
  m.replay([&](const Poll& p) {
    if (p.waitingForKey) waits.push_back(p.record);
    if (p.record == 4) replay::run.state.leaveReplay = 1;
  });
  EXPECT_EQ(waits, (std::vector<int>{0, 2}));
  EXPECT_EQ(replay::run.state.waitForKey, 0);
}

struct ClockCase {
  int lowByte;
  bool shown;
};

class Clocks : public ::testing::TestWithParam<ClockCase> {};

TEST_P(Clocks, AreShownForTheWholeIncidentWhenRecordZerosHoursAreAtMost24AsASignedByte) {
  EngineScreen m;
  RecordContent first = frame();
  // Each word packs two numbers, low byte first. w[19] holds the first clock's hours and minutes
  // and w[20] the second clock's; w[18] holds the seconds of both, 9 for the first and 30 for the
  // second. With 7 as the low byte that gives 07:45:09 and 01:02:30.
  first.w[19] = static_cast<std::int16_t>(GetParam().lowByte | 45 << 8);
  first.w[18] = static_cast<std::int16_t>(9 | 30 << 8);
  first.w[20] = static_cast<std::int16_t>(1 | 2 << 8);
  RecordContent later = frame();
  later.w[19] = 100;  // only record 0 decides
  m.open(withWindows({first, later, frame()}));
  m.replay([&](const Poll& p) {
    if (p.record == 0 && p.count == 2 && GetParam().lowByte == 7) {
      expectText(m, 373, 20, "07:45:09", 0, 7);
      expectText(m, 567, 20, "01:02:30", 4, 7);
    }
    if (p.record != 1 || p.count != 2) return;
    const bool shown = GetParam().shown;
    EXPECT_EQ(m.pixel(0, 251, 33), shown ? 7 : 8) << "the information line";
    EXPECT_EQ(m.pixel(0, 254, 29), shown ? 4 : 8) << "the progress bar";
    EXPECT_EQ(anyOf(m, 255, 30, 255 + 186, 31, 12), shown) << "the progress bar's filled part";
    replay::run.state.leaveReplay = 1;
  });
}

void PrintTo(const ClockCase& c, std::ostream* out) { *out << "low byte " << c.lowByte; }

// 24 and 25 lie on either side of the limit. 127 is the largest signed byte and hides the clocks,
// while 128 and 255 read as -128 and -1, which are at most 24, so the clocks are shown.
INSTANTIATE_TEST_SUITE_P(LowBytes, Clocks,
                         ::testing::Values(ClockCase{0, true}, ClockCase{7, true}, ClockCase{24, true},
                                           ClockCase{25, false}, ClockCase{127, false}, ClockCase{128, true},
                                           ClockCase{255, true}),
                         [](const ::testing::TestParamInfo<ClockCase>& info) {
                           return "hours_" + std::to_string(info.param.lowByte);
                         });

TEST(RecordLoop, RecordKindsDrawAndPollAsTheirKindSays) {
  EngineScreen m;
  RecordContent plainBox = ofKind(255), framedBox = ofKind(255);
  for (RecordContent* box : {&plainBox, &framedBox}) {
    box->w[2] = 60, box->w[3] = 40, box->w[4] = 30;               // at y 60, 40 x 30
    box->w[6] = 2, box->w[7] = 1, box->w[8] = 14, box->w[9] = 2;  // green, solid, yellow double frame
  }
  plainBox.w[1] = 300;
  framedBox.w[1] = 400;
  framedBox.w[5] = 1;
  RecordContent plainCaption = ofKind(254, "Ab"), blockCaption = ofKind(254, "Cd");
  plainCaption.w[1] = 300, plainCaption.w[2] = 250, plainCaption.w[5] = 15, plainCaption.w[8] = 2;
  blockCaption.w[1] = 400, blockCaption.w[2] = 250, blockCaption.w[5] = 15, blockCaption.w[8] = 1;
  blockCaption.w[6] = 5, blockCaption.w[7] = 1, blockCaption.w[9] = 1, blockCaption.w[10] = 1;
  m.open(withWindows({plainBox, framedBox, plainCaption, blockCaption, ofKind(230, "x"), ofKind(300, "x"),
                      ofKind(-3, "step text"), ofKind(200), frame()}));
  // Laid under the plain caption after opening. Finding 5 around the letters shows that a caption
  // with w[8] = 2 leaves its background alone.
  m.paint(290, 240, 360, 262, 5);
  // The first six records, the boxes, the captions and kinds 230 and 300, are passed without a
  // poll, so the three polls belong to the instrument step, kind 200 and the data frame. The
  // replay leaves at the data frame's first poll.
  m.replayPolls(3);
  EXPECT_EQ(m.polledRecords(), (std::vector<int>{6, 7, 8}));
  EXPECT_EQ(m.pixel(0, 302, 62), 2) << "no frame without w[5]";
  EXPECT_EQ(m.pixel(0, 402, 62), 14) << "the frame of kind w[9]";
  expectText(m, 300, 250, "Ab", 15, 5);  // over what lay below
  EXPECT_EQ(m.pixel(0, 401, 251), 1) << "the text block's bar";
  EXPECT_FALSE(textIn(m, 0, 1)) << "an instrument step writes no message";
}

TEST(RecordLoop, AnIncidentWithoutTimedRecordsPausesASecondAfterEachPassPollingAsItGoes) {
  EngineScreen m;
  m.open(withWindows({ofKind(254, "a"), ofKind(255), ofKind(230)}));
  std::vector<std::uint64_t> clocks;
  m.replay([&](const Poll&) {
    clocks.push_back(m.machine().clock());
    if (clocks.size() == 200) replay::run.state.leaveReplay = 1;
  });
  ASSERT_EQ(clocks.size(), 200u);
  for (std::size_t i = 1; i < clocks.size(); ++i) EXPECT_LE(clocks[i] - clocks[i - 1], 100u * 100u) << i;
  EXPECT_EQ(replay::run.state.currentRecord, 0);
}

// The only pause between the waits of a lone temporary picture was 8.4 ms: the picture took
// every key, F10 too, and only closing the window ended the replay.
TEST(RecordLoop, BetweenTheWaitsOfALoneTemporaryPictureAHotKeyHasASecond) {
  // One key, for the first wait. The picture is the only record, so the replay comes round to it
  // again, and the second wait ends the run by exception.
  EngineScreen m("Space");
  m.dir.write(
      "inc.pdf",
      fixture::LibraryBuilder().add("p01.pcx", pcx::encode(pcx::Image{8, 2, std::vector<std::uint8_t>(16, 12)})).str());
  RecordContent temporary = ofKind(0, "p01.pcx");
  temporary.w[1] = 100, temporary.w[2] = 200, temporary.w[3] = 8, temporary.w[4] = 2, temporary.w[5] = 1;
  m.open(withWindows({temporary}));
  std::vector<std::uint64_t> clocks;
  // The script is used up at the picture's second wait.
  EXPECT_THROW(m.replay([&](const Poll&) { clocks.push_back(m.machine().clock()); }), support::RunEnded);
  ASSERT_FALSE(clocks.empty());
  // The polls between the two waits have to span a second, less one step of 10000 clocks because
  // the last poll may come just before the pause ends.
  EXPECT_GE(clocks.back() - clocks.front(), host::clocksOfMs(1000) - 100u * 100u);
}

TEST(RecordLoop, AnIncidentWithoutRecordsEndsAtOnce) {
  EngineScreen m;
  IncidentContent content = withWindows({frame("a")});
  // lastRecord is an index, so 0 would still mean one record and -1 means none, even though the
  // content carries one.
  content.lastRecord = -1;
  m.open(content);
  m.replayPolls(1);
  EXPECT_TRUE(m.polls().empty());
}

TEST(RecordLoop, ATemporaryPictureIsPutBackAfterAKeyAndItsSnapshotDeleted) {
  EngineScreen m("shot:picture.png Enter");
  // Makes the picture from the screen itself: a 16 x 10 block is painted, saved as a PCX file,
  // read back as bytes and packed into the incident's library as p01.pcx.
  m.paint(0, 0, 15, 9, 12);
  pcx::saveScreenImage("pic.pcx", 0, 0, 15, 9, 0);  // made in the run's scratch folder
  std::ifstream in(dos::resolve("pic.pcx").value_or(""), std::ios::binary);
  const std::vector<std::uint8_t> picture{std::istreambuf_iterator<char>(in), {}};
  m.dir.write("inc.pdf", fixture::LibraryBuilder().add("p01.pcx", picture).str());
  RecordContent temporary = ofKind(0, "p01.pcx"), lasting = ofKind(0, "p01.pcx");
  temporary.w[1] = 100, temporary.w[2] = 200, temporary.w[3] = 16, temporary.w[4] = 10, temporary.w[5] = 1;
  lasting.w[1] = 300, lasting.w[2] = 200;
  m.open(withWindows({temporary, lasting, frame()}));
  m.paint(100, 200, 115, 209, 5);
  // Pictures are not polled, so the first poll is record 2's, and both pictures are done by then.
  m.replayPolls(1);
  const support::Screenshot shot = uitest::readShot((m.dir.path() / "picture.png").c_str());
  EXPECT_EQ(shot.at(108, 205), 12) << "the picture while the key is awaited";
  EXPECT_TRUE(m.allOf(100, 200, 115, 209, 5)) << "put back after the key";
  EXPECT_TRUE(m.allOf(300, 200, 315, 209, 12)) << "a lasting picture stays";
  EXPECT_FALSE(dos::resolve("dtmp1.t31"));
}

// Clips for records 0 and 1 on the converter, the first long enough to be waited for.
class LeavePoint : public ::testing::TestWithParam<int> {};

// One 16 byte entry of the clip index: the record number as two bytes, low byte first, the name
// filled up to 12 bytes with zeros, and two zero bytes. ONE.RAW gets five zeros. The high byte is
// fixed at 0, so the record number has to be below 256.
std::string indexEntry(int record, const char* clip) {
  std::string entry{static_cast<char>(record), '\0'};
  std::string name = clip;
  name.resize(12, '\0');
  return entry + name + std::string(2, '\0');
}

std::uint8_t driverState(machine::Machine& machine) {
  machine::Registers registers;
  registers.ax = sound::request::Status << 8;
  machine.interrupt(machine::vector::SoundDriver, registers);
  return registers.al();
}

TEST_P(LeavePoint, AHotKeyEndsTheReplayAtRecordOneOnceItsClipHasStarted) {
  EngineScreen m;
  sound::outputDevice = sound::kConverter;
  m.dir.write("134_01.snd", indexEntry(0, "ONE.RAW") + indexEntry(1, "TWO.RAW"));
  m.dir.write("134_01s/ONE.RAW", std::string(400, '\x11'));
  m.dir.write("134_01s/TWO.RAW", std::string(400, '\x22'));
  m.open(withWindows({frame("zero"), frame("", "one"), frame()}));
  // Set after opening, which makes it 100.
  replay::run.state.tempo = 0;
  int seen = 0;
  // Polls are counted over the whole replay, not per record. Leaving at poll 3, after record 0's
  // messages, must give the same end as leaving at polls 4 and 5: record 1 current, its clip
  // started and its message not yet written.
  m.replay([&](const Poll&) {
    if (++seen == GetParam()) replay::run.state.leaveReplay = 1;
  });
  EXPECT_EQ(replay::run.state.currentRecord, 1);
  EXPECT_EQ(driverState(m.machine()), sound::kPlaying) << "record 1's clip has started";
  EXPECT_TRUE(textIn(m, 0, 1)) << "record 0's message";
  EXPECT_FALSE(textIn(m, 1, 1)) << "record 1's message comes when it is replayed again";
}

// Record 0: its first poll, the poll of its clip's start, the poll after its messages;
// record 1: its first poll, then the polls while it waits for record 0's clip.
INSTANTIATE_TEST_SUITE_P(Polls, LeavePoint, ::testing::Values(3, 4, 5), [](const ::testing::TestParamInfo<int>& info) {
  return info.param == 3   ? std::string("after_record_0s_messages")
         : info.param == 4 ? std::string("record_1s_first_poll")
                           : std::string("while_record_1s_clip_waits");
});

}  // namespace
