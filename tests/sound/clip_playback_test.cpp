/*
 * Checks which samples a record's clip sends to the output ports once an incident's index is
 * loaded. A playback test writes an index file and raw clips into a temporary directory, opens the
 * incident, plays a record and compares the bytes caught at the port with those expected. The
 * index ties a record number to a clip name and a rate word, and the clip lies in a directory
 * named after the incident. Settings such as the sound switch and the output device are globals,
 * so a test that changes one affects what is played after it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "driver_harness.h"
#include "sound/clip_playback.h"
#include "sound/hot_key_poll.h"
#include "sound/sound_driver.h"
#include "support/temp_directory.h"

namespace {

using namespace soundtest;
using machine::port::PitCounter2;
using machine::port::PrinterData;

// One index entry before it is laid out as bytes. A rate of 0 gives the shortest timer period,
// 100.
struct Entry {
  std::uint16_t record;
  std::string clip;
  std::uint16_t rate = 0;
};

// An entry takes 16 bytes: the record number, low byte first, twelve characters of name, then the
// rate word, low byte first. Record 0x0102 would start with the bytes 02 01.
std::string indexFile(const std::vector<Entry>& entries) {
  std::string bytes;
  for (const Entry& entry : entries) {
    // Short names are filled up with zero bytes and long ones lose their tail, so every entry
    // keeps its size.
    std::string name = entry.clip.substr(0, 12);
    name.resize(12, '\0');
    bytes += static_cast<char>(entry.record & 0xFF);
    bytes += static_cast<char>(entry.record >> 8);
    bytes += name;
    bytes += static_cast<char>(entry.rate & 0xFF);
    bytes += static_cast<char>(entry.rate >> 8);
  }
  return bytes;
}

std::string clipOf(std::size_t length, char sample) { return std::string(length, sample); }

int polls = 0;
void countPoll() { ++polls; }

// Chooses the converter because samples reach its port unchanged and can be compared directly with
// the clip's bytes.
class ClipPlayback : public ::testing::Test {
 protected:
  ClipPlayback() {
    sound::installSoundDriver();
    sound::allocSoundBuffers();
    sound::outputDevice = sound::kConverter;
    recorder = std::make_unique<PortRecorder>(m.machine());
  }
  machine::Machine& machine() { return m.machine(); }
  void open(std::string_view incident) {
    // Reset first, so that the load starts without the entries of an incident opened earlier.
    sound::resetSoundIndex();
    sound::loadSoundIndex(incident);
  }
  // Starts the record's clip and serves ticks until it has played.
  std::vector<std::uint8_t> played(int record, std::uint16_t port = PrinterData) {
    recorder->clear();
    sound::playRecordClip(record);
    runUntilIdle(machine());
    // Time runs on after the driver is idle, so that a sample sent too late would show up in the
    // result.
    m.advanceMs(20);
    return recorder->values(port);
  }

  support::TempDirectory directory;
  support::HeadlessMachine m;
  // Declared after the machine and so destroyed before it: the recorder's destructor still reaches
  // into the machine to remove its observer.
  std::unique_ptr<PortRecorder> recorder;
};

// The clip directory is the incident's name without its extension, cut to seven characters, plus
// an "s": 154_01 gives 154_01s and ABCDEFGH gives ABCDEFGs. A path in front of the name is
// ignored.
TEST_F(ClipPlayback, IndexAndClipsAreFoundByTheIncidentsNameWithoutRegardToCase) {
  directory.write("154_01.snd", indexFile({{0, "CLIP1.RAW"}}));
  directory.write("154_01s/clip1.raw", "\x01\x02\x03");
  directory.write("abcdefgh.SND", indexFile({{0, "clip2.raw"}}));
  directory.write("ABCDEFGs/CLIP2.RAW", "\x04\x05");
  struct Case {
    std::string_view openedBefore, incident;
    std::vector<std::uint8_t> clip;
  };
  const Case cases[] = {
      {"", "C:\\DATA\\154_01.DF", {1, 2, 3}},
      {"154_01.df", "ABCDEFGH.DF", {4, 5}},
      {"ABCDEFGH.DF", "154_01.df", {1, 2, 3}},
  };
  for (const Case& c : cases) {
    // Opening another incident first shows that neither its index nor its clip directory lingers.
    if (!c.openedBefore.empty()) open(c.openedBefore);
    open(c.incident);
    EXPECT_EQ(played(0), c.clip) << c.incident;
  }
}

TEST_F(ClipPlayback, AClipPlaysAtMostItsFirst64000Bytes) {
  directory.write("134_01.snd", indexFile({{3, "LONG.RAW"}}));
  // 70 000 bytes in two values: a 0x20 in the output would mean that the cut came too late.
  std::string clip = clipOf(64000, '\x10') + clipOf(6000, '\x20');
  directory.write("134_01s/LONG.RAW", clip);
  open("134_01.df");
  EXPECT_EQ(played(3), std::vector<std::uint8_t>(64000, 0x10));
}

TEST_F(ClipPlayback, OnlyTheFirstEntryOfARecordPlays) {
  // The clips differ in length and value, so the output tells which one was played. Record 0 has
  // no entry and stays silent.
  directory.write("134_01.snd", indexFile({{1, "ONE.RAW"}, {2, "TWO.RAW"}, {2, "THREE.RAW"}}));
  directory.write("134_01s/ONE.RAW", "\x01");
  directory.write("134_01s/TWO.RAW", "\x02\x02");
  directory.write("134_01s/THREE.RAW", "\x03\x03\x03");
  open("134_01.df");
  EXPECT_EQ(played(2), (std::vector<std::uint8_t>{2, 2}));
  EXPECT_EQ(played(1), (std::vector<std::uint8_t>{1}));
  EXPECT_TRUE(played(0).empty());
}

TEST_F(ClipPlayback, FailuresPlayNothing) {
  directory.write("nodir.snd", indexFile({{0, "A.RAW"}}));
  directory.write("noidx_s/A.RAW", "\x01");
  directory.write(
      "cases.snd",
      indexFile({{0, "GONE.RAW"}, {1, "EMPTY.RAW"}, {2, "SUB\\A.RAW"}, {3, "SUB/A.RAW"}, {4, "..\\A.RAW"}, {5, ""}}));
  directory.write("casess/EMPTY.RAW", "");
  // This file and the A.RAW below lie where the names with separators point, so the silence comes
  // from refusing the name and not from a missing file.
  directory.write("casess/SUB/A.RAW", "\x01");
  directory.write("A.RAW", "\x01");
  struct Case {
    std::string_view what, incident;
    int record;
  };
  const Case cases[] = {
      {"no clip directory", "nodir.df", 0}, {"no index file", "noidx_.df", 0},    {"no clip file", "cases.df", 0},
      {"empty clip", "cases.df", 1},        {"backslash in name", "cases.df", 2}, {"slash in name", "cases.df", 3},
      {"dots in name", "cases.df", 4},      {"empty name", "cases.df", 5},        {"no entry", "cases.df", 6},
  };
  for (const Case& c : cases) {
    open(c.incident);
    EXPECT_TRUE(played(c.record).empty()) << c.what;
    EXPECT_EQ(status(machine()), sound::kIdle) << c.what;
  }
}

TEST_F(ClipPlayback, SoundOffPlaysNothing) {
  directory.write("134_01.snd", indexFile({{0, "A.RAW"}}));
  directory.write("134_01s/A.RAW", "\x01");
  open("134_01.df");
  sound::soundOn = 0;
  EXPECT_TRUE(played(0).empty());
  // The switch outlives the fixture, so it has to be on again for the tests that follow.
  sound::soundOn = 1;
  EXPECT_EQ(played(0).size(), 1u);
}

TEST_F(ClipPlayback, WithoutItsBuffersNoIndexIsLoaded) {
  directory.write("134_01.snd", indexFile({{0, "A.RAW"}}));
  directory.write("134_01s/A.RAW", "\x01");
  for (const int failing : {1, 2}) {  // the clip buffer, then the index table
    machine().memory().failAllocationAt(failing);
    sound::allocSoundBuffers();
    open("134_01.df");
    EXPECT_TRUE(played(0).empty()) << "allocation " << failing;
  }
  // With both allocations granted the same files play, so the silence above came from the missing
  // buffer.
  sound::allocSoundBuffers();
  open("134_01.df");
  EXPECT_EQ(played(0).size(), 1u);
}

// The timer period is 100 plus the rate byte. 20000 * 100 / 6000 is 333, whose low 8 bits are 77,
// so the period is 177; 9360 gives 156, which is taken as 155 and makes 255.
TEST_F(ClipPlayback, RateWordsGiveTheSampleRate) {
  struct Case {
    std::uint16_t word;
    std::uint8_t rateByte;
    std::uint32_t period;  // 1 193 182 / period Hz
  };
  // The low 8 bits of W * 100 / 6000; only bytes above 155 are taken as 155.
  const Case cases[] = {{0, 0, 100},       {59, 0, 100},    {6000, 100, 200}, {9359, 155, 255}, {9360, 155, 255},
                        {15359, 155, 255}, {15360, 0, 100}, {20000, 77, 177}, {65535, 68, 168}};
  std::vector<Entry> entries;
  for (std::uint16_t i = 0; i < std::size(cases); ++i) entries.push_back({i, "A.RAW", cases[i].word});
  directory.write("134_01.snd", indexFile(entries));
  directory.write("134_01s/A.RAW", "\x01\x02");
  open("134_01.df");
  for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
    EXPECT_EQ(sound::rateByte(cases[i].word), cases[i].rateByte) << cases[i].word;
    // The period stays as the clip set it after the clip has ended, so it can be read afterwards.
    played(i);
    EXPECT_EQ(machine().ports().pit().interruptPeriod(), cases[i].period) << cases[i].word;
  }
}

TEST_F(ClipPlayback, TheDeviceSettingChoosesSpeakerOrConverter) {
  directory.write("134_01.snd", indexFile({{0, "A.RAW"}}));
  // The explicit length keeps the leading zero byte, which would otherwise end the string.
  directory.write("134_01s/A.RAW", std::string("\x00\x80\xFF", 3));
  open("134_01.df");
  EXPECT_EQ(played(0, PrinterData), (std::vector<std::uint8_t>{0x00, 0x80, 0xFF}));
  EXPECT_TRUE(recorder->values(PitCounter2).empty());
  sound::outputDevice = sound::kSpeaker;
  EXPECT_EQ(played(0, PitCounter2), (std::vector<std::uint8_t>{1, 35, 75}));
  EXPECT_TRUE(recorder->values(PrinterData).empty());
}

TEST_F(ClipPlayback, ARecordsClipWaitsForThePreviousOneWhileTheHotKeysArePolled) {
  directory.write("134_01.snd", indexFile({{0, "ONE.RAW"}, {1, "TWO.RAW"}}));
  directory.write("134_01s/ONE.RAW", clipOf(500, '\x11'));
  directory.write("134_01s/TWO.RAW", clipOf(10, '\x22'));
  open("134_01.df");
  polls = 0;
  sound::setHotKeyPoll(&countPoll);
  sound::playRecordClip(0);
  sound::playRecordClip(1);
  // The second call returns once the first clip has ended and before a tick is served for its own,
  // so no 0x22 has been written yet.
  EXPECT_EQ(recorder->values(PrinterData), std::vector<std::uint8_t>(500, 0x11));
  EXPECT_NEAR(polls, 250, 3);  // two ticks a poll
  runUntilIdle(machine());
  EXPECT_EQ(recorder->values(PrinterData).size(), 510u);
  EXPECT_EQ(recorder->values(PrinterData).back(), 0x22);
}

// A clip for every record of the largest incident, and no more.
TEST_F(ClipPlayback, EntriesBeyondTheThousandthAreNotRead) {
  std::vector<Entry> entries;
  // Records 0 to 1000 make 1001 entries: record 999 is in the thousandth, record 1000 in the one
  // after it.
  for (std::uint16_t record = 0; record <= 1000; ++record) entries.push_back({record, "A.RAW"});
  directory.write("134_01.snd", indexFile(entries));
  directory.write("134_01s/A.RAW", "\x01");
  open("134_01.df");
  EXPECT_EQ(played(999).size(), 1u);
  EXPECT_TRUE(played(1000).empty());
}

TEST_F(ClipPlayback, AClipNameMayFillAllTwelveCharacters) {
  // A full name leaves no room for a closing zero, and the rate bytes after it read as "AA". A
  // reader that ran on would look for CLIPNAME.RAWAA and play nothing.
  directory.write("134_01.snd", indexFile({{0, "CLIPNAME.RAW", 0x4141}}));
  directory.write("134_01s/clipname.raw", "\x07");
  open("134_01.df");
  EXPECT_EQ(played(0), (std::vector<std::uint8_t>{7}));
}

TEST_F(ClipPlayback, DelayIsTheDriversDelay) {
  const std::uint64_t before = machine().clock();
  sound::soundDelay(100);
  EXPECT_NEAR(static_cast<double>(machine().clock() - before), 10000.0, 100.0);
}

}  // namespace
