// The readable sources and the bytes they give.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "common/bytes.h"
#include "formats/case_list.h"
#include "formats/clip.h"
#include "formats/image_library.h"
#include "formats/incident.h"
#include "formats/question_base.h"
#include "formats/sound_index.h"
#include "formats/text_pages.h"
#include "platform/text/cp866.h"

namespace {

using namespace tevkit;

// Does no range check: from + count must not pass the end of bytes.
std::string bytesText(const std::vector<std::uint8_t>& bytes, std::size_t from, std::size_t count) {
  return std::string(bytes.begin() + from, bytes.begin() + from + count);
}

// Puts the low byte first and reads the word as signed: FF FF gives -1. Values above 32767
// therefore have to be compared without this helper.
int wordAt(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return static_cast<std::int16_t>(bytes[at] | bytes[at + 1] << 8);
}

TEST(IncidentSource, GivesTheHeaderAndRecordsByteForByte) {
  Problems problems;
  incident::Incident model;
  ASSERT_TRUE(incident::parseIncidentSource("t", R"(incident
name "154_01"
title "Ту"
param 14 "Ч"
pane1 1 2 3 4
message3 -5 6 7 8
records
frame x1=10 y1=20 vs=-3 clock1=07:45:09 clock2=-1:02:30 "а" "" ".б"
box x=1 fill=7
)",
                                            model, problems))
      << (problems.empty() ? "" : problems.list()[0].text());
  ASSERT_TRUE(problems.empty());
  const auto bytes = incident::writeIncident(model);
  // Two records give 1 here, the index of the last one and not their count.
  EXPECT_EQ(wordAt(bytes, 0), 1);  // lastRecord
  EXPECT_EQ(bytes[2], 0);
  // Texts are in code page 866 and end with '@'. The name takes 7 bytes and the title 3, so they
  // fill offsets 3 to 12 and the parameters begin at 13.
  EXPECT_EQ(bytesText(bytes, 3, 10), "154_01@\x92\xE3@");
  std::size_t at = 13;
  // Sixteen parameters, counted from 0. An empty one is just its '@', and number 14 has one letter
  // before it, so at ends at 13 + 17 = 30. The three bytes before that are parameter 14 with its
  // '@' and the lone '@' of parameter 15.
  for (int i = 0; i < 16; ++i) at += i == 14 ? 2 : 1;
  EXPECT_EQ(bytesText(bytes, at - 3, 3), "\x97@@");
  EXPECT_EQ(wordAt(bytes, at), 1);
  EXPECT_EQ(wordAt(bytes, at + 6), 4);
  EXPECT_EQ(wordAt(bytes, at + 32), -5);
  at += 72 + 1;  // the layout and the reserved byte
  EXPECT_EQ(wordAt(bytes, at), 1);
  EXPECT_EQ(wordAt(bytes, at + 2), 10);
  // vs is word 5 of the record, hence offset 10; the fault test below relies on the same number
  // when it gives vs and w5 together.
  EXPECT_EQ(wordAt(bytes, at + 10), -3);
  // The two clocks are stored as bytes, not words: the seconds of both come first, then hours and
  // minutes of clock1, then those of clock2. The hour -1 is kept as the byte FF.
  EXPECT_EQ(wordAt(bytes, at + 36), static_cast<std::int16_t>(9 | 30 << 8));  // seconds of both clocks
  EXPECT_EQ(wordAt(bytes, at + 38), 7 | 45 << 8);
  EXPECT_EQ(wordAt(bytes, at + 40), 0xFF | 2 << 8);
  // The 21 words of a record take 42 bytes and its texts follow, each ended by '@'; the empty
  // second text is the '@' standing alone.
  EXPECT_EQ(bytesText(bytes, at + 42, 5), "\xA0@@.\xA1");
  ASSERT_EQ(model.records.size(), 2u);
  // The fill of a box is word 6, the same word that a frame calls ias, which is why giving both is
  // a fault in the test below.
  EXPECT_EQ(model.records[1].w[6], 7);
}

TEST(IncidentSource, NamesTheLineOfEachFault) {
  // Each line goes in as the third line of a small source, after "incident" and "records"; what is
  // a part of the message expected for it.
  const struct {
    const char* line;
    const char* what;
  } faults[] = {
      {"frame speed=3", "no word speed"},
      {"frame vs=1 w5=2", "word 5 given twice"},
      {"box fill=7 ias=7", "word 6 given twice"},
      {"frame vs=40000", "not a 16-bit number"},
      {"frame \"a@b\"", "'@' cannot stand"},
      {"frame \"\xE2\x82\xAC\"", "outside code page 866"},
      {"frame clock1=7:45", "hours:minutes:seconds"},
      {"frame \"a\" \"b\" \"c\" \"d\"", "three texts"},
      {"frame \"open", "closing quote"},
  };
  for (const auto& fault : faults) {
    Problems problems;
    incident::Incident model;
    EXPECT_FALSE(
        incident::parseIncidentSource("s", std::string("incident\nrecords\n") + fault.line + "\n", model, problems));
    // Exactly one problem: a fault must not bring further messages after it.
    ASSERT_EQ(problems.count(), 1u) << fault.line;
    EXPECT_EQ(problems.list()[0].place, "line 3");
    EXPECT_NE(problems.list()[0].what.find(fault.what), std::string::npos) << problems.list()[0].what;
  }
}

TEST(IncidentFile, ReaderStopsAtTheEndOfAFileCutShort) {
  Problems problems;
  incident::Incident model;
  ASSERT_TRUE(incident::parseIncidentSource("t", "incident\nrecords\nframe \"abc\"\nstep\n", model, problems));
  auto bytes = incident::writeIncident(model);
  // Tries each length from 0 to one byte short of the whole file. Every one must be refused with a
  // single problem, and only the complete bytes, read after the loop, are accepted.
  for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
    Problems found;
    incident::Incident read;
    EXPECT_FALSE(incident::readIncident("f", std::span(bytes).first(cut), read, found)) << cut;
    EXPECT_EQ(found.count(), 1u) << cut;
  }
  Problems none;
  incident::Incident read;
  EXPECT_TRUE(incident::readIncident("f", bytes, read, none));
  EXPECT_TRUE(none.empty());
  EXPECT_EQ(read.records[0].str[0], "abc");
}

TEST(TextPagesSource, LinesEndWithCrLfInCodePage866) {
  Problems problems;
  std::vector<std::uint8_t> bytes;
  ASSERT_TRUE(pages::buildTextPages("p", "@t0101\n#04Да\n", bytes, problems));
  // Each line feed of the source becomes CR LF, and the two Cyrillic letters become one byte each,
  // 84 and A0.
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "@t0101\r\n#04\x84\xA0\r\n");
  bool exact = false;
  EXPECT_EQ(pages::textPagesSource(bytes, &exact), "@t0101\n#04Да\n");
  EXPECT_TRUE(exact);
  // buildTextPages would turn this lone line feed into CR LF, so the source could not give these
  // bytes back, and exact has to be false.
  const std::vector<std::uint8_t> lone = {'a', '\n'};
  pages::textPagesSource(lone, &exact);
  EXPECT_FALSE(exact);
}

TEST(SoundIndexSource, EntriesAreSixteenBytesWithTheNameZeroPadded) {
  Problems problems;
  std::vector<sounds::Entry> entries;
  ASSERT_TRUE(
      sounds::parseSoundIndexSource("s", "sounds\n7 engine.raw 65535\n-1 abcdefgh.raw 9359\n", entries, problems));
  const auto bytes = sounds::writeSoundIndex(entries);
  ASSERT_EQ(bytes.size(), 32u);
  EXPECT_EQ(wordAt(bytes, 0), 7);
  // The length 12 is passed because the padding holds zeros; without it the string would end at
  // the first one.
  EXPECT_EQ(bytesText(bytes, 2, 12), std::string("engine.raw\0\0", 12));
  // Joined by hand because wordAt is signed and would read 65535 as -1.
  EXPECT_EQ(bytes[14] | bytes[15] << 8, 65535);
  // The second entry starts at 16 and its name two bytes later. Eight characters and ".raw" fill
  // the field exactly; the thirteen of abcdefghi.raw, tried next, are refused.
  EXPECT_EQ(bytesText(bytes, 18, 12), "abcdefgh.raw");  // twelve characters: no terminator
  EXPECT_FALSE(sounds::parseSoundIndexSource("s", "sounds\n0 abcdefghi.raw 0\n", entries, problems));
}

// Small differences in the word need not change the rate: 0 and 59 give the same one, while 6000
// gives half of it.
TEST(Clip, RateWordsGiveTheDriversRates) {
  EXPECT_EQ(clip::sampleRate(0), 11932);
  EXPECT_EQ(clip::sampleRate(59), 11932);
  EXPECT_EQ(clip::sampleRate(6000), 5966);
  EXPECT_EQ(clip::sampleRate(9359), 4679);
}

TEST(Clip, ResamplesToTheClipRateAndKeepsSamplesAlreadyAtIt) {
  clip::Audio tone;
  tone.rate = 22050;
  // One second of a 440 Hz tone at half of full scale, so the clip should hold about as many
  // samples as its rate, 11932.
  for (int i = 0; i < 22050; ++i)
    tone.samples.push_back(static_cast<float>(0.5 * std::sin(i * 2 * 3.14159265 * 440 / 22050)));
  std::vector<std::uint8_t> out;
  std::string error;
  ASSERT_TRUE(clip::makeClip(tone, 0, out, &error)) << error;
  EXPECT_NEAR(static_cast<double>(out.size()), 11932, 4);
  // Silence is 128 in the unsigned bytes, and half amplitude swings 64 to each side, so the
  // extremes lie near 64 and 192. The first and last hundred samples are left out so that effects
  // at the ends of the clip do not count.
  const auto [low, high] = std::minmax_element(out.begin() + 100, out.end() - 100);
  EXPECT_NEAR(*low, 64, 3);
  EXPECT_NEAR(*high, 192, 3);
  const std::vector<std::uint8_t> raw = {0, 1, 128, 200, 255};
  // The source rate is the very rate that word 1200 gives, so nothing is resampled and the bytes
  // must come back unchanged, the extremes 0 and 255 included.
  ASSERT_TRUE(clip::makeClip(clip::rawAudio(raw, clip::sampleRate(1200)), 1200, out, &error));
  EXPECT_EQ(out, raw);
}

TEST(Clip, NoMoreIsMadeThanPlays) {
  clip::Audio sound;
  sound.rate = 1000;  // the slowest source: twelve clip samples a source sample
  sound.samples.assign(1000000, 0.25f);
  std::vector<std::uint8_t> out;
  std::string error;
  bool cut = false;
  ASSERT_TRUE(clip::makeClip(sound, 0, out, &error, &cut)) << error;
  EXPECT_TRUE(cut);
  // A million source samples would make nearly twelve million clip samples; the output stops at
  // 64000.
  EXPECT_EQ(out.size(), 64000u);
  sound.samples.resize(5000);  // 60 000 clip samples
  ASSERT_TRUE(clip::makeClip(sound, 0, out, &error, &cut)) << error;
  // cut still holds true from the first call, so makeClip has to set it to false itself when
  // nothing is dropped.
  EXPECT_FALSE(cut);
  // 5000 samples at 1000 a second last five seconds, and 5 * 11932 = 59660.
  EXPECT_NEAR(static_cast<double>(out.size()), 59660, 20);
}

TEST(Clip, WavFilesOfEightAndSixteenBitsAreRead) {
  const auto wav = clip::clipWav(std::vector<std::uint8_t>{0, 128, 255}, 0);
  clip::Audio audio;
  std::string error;
  ASSERT_TRUE(clip::readWav(wav, audio, &error)) << error;
  EXPECT_EQ(audio.rate, 11932);
  ASSERT_EQ(audio.samples.size(), 3u);
  // Unsigned bytes are centred on 128: 0 becomes -1 and 128 becomes 0.
  EXPECT_FLOAT_EQ(audio.samples[0], -1.0f);
  EXPECT_FLOAT_EQ(audio.samples[1], 0.0f);
  auto cut = wav;
  cut.resize(20);
  EXPECT_FALSE(clip::readWav(cut, audio, &error));
}

TEST(QuestionBaseSource, RecordsThenTheIndexAndItsCount) {
  Problems problems;
  questions::QuestionBase base;
  ASSERT_TRUE(questions::parseQuestionBaseSource("q", R"(questions
question 12 numeric
lineColor 1
rightValue 2.5
| Сколько?
question 7 order
itemCount 2
order 2 1
labelPos 0,2 3,3
|
| a
| b
)",
                                                 {}, base, problems))
      << (problems.empty() ? "" : problems.list()[0].text());
  const auto bytes = questions::writeQuestionBase(base);
  // Each record is 4 bytes of head, a body whose size depends on the kind (22 for numeric, 182 for
  // order), then its lines in code page 866, each with a line feed. Here the lines take 9 bytes in
  // the first record and 1 + 2 + 2 in the second, giving 35 and 191.
  const std::size_t first = 4 + 22 + 9, second = 4 + 182 + 1 + 2 + 2;
  ASSERT_EQ(bytes.size(), first + second + 12 + 2);
  EXPECT_EQ(wordAt(bytes, 2), 2);  // kind
  EXPECT_EQ(wordAt(bytes, 4), 1);  // lineCount follows from the lines
  double value;
  // Copied rather than read through a cast pointer, which would break the aliasing rules.
  std::memcpy(&value, bytes.data() + 8, 8);
  EXPECT_EQ(value, 2.5);
  EXPECT_EQ(bytesText(bytes, 26, 9), text::toCp866("Сколько?\n"));
  EXPECT_EQ(wordAt(bytes, first + 2), 4);
  EXPECT_EQ(wordAt(bytes, first + 4), 3);
  EXPECT_EQ(wordAt(bytes, first + 4 + 10), 2);  // order[0]
  EXPECT_EQ(wordAt(bytes, first + 4 + 94), 3);  // labelPos[1].column
  EXPECT_EQ(wordAt(bytes, first + 4 + 96), 3);  // labelPos[1].row
  // The index follows the last record: 6 bytes a question, its number and then a four-byte offset
  // of its record, with the count of questions as the last word. The second offset is therefore
  // 35, the length of the first record.
  const std::size_t index = first + second;
  EXPECT_EQ(wordAt(bytes, index), 12);
  EXPECT_EQ(wordAt(bytes, index + 2), 0);
  EXPECT_EQ(wordAt(bytes, index + 6), 7);
  EXPECT_EQ(wordAt(bytes, index + 8), static_cast<int>(first));
  EXPECT_EQ(wordAt(bytes, index + 12), 2);
  EXPECT_FALSE(
      questions::parseQuestionBaseSource("q", "questions\nquestion 1 numeric\nitemCount 2\n", {}, base, problems));
}

TEST(CaseListSource, CountThenNumbers) {
  Problems problems;
  cases::CaseList list;
  ASSERT_TRUE(cases::parseCaseListSource("c", "cases\n101 102\n101\n", list, problems));
  // The count of 3 comes first, then the numbers as words with the low byte first. Line breaks do
  // not matter, and the repeated 101 is kept, in its place.
  EXPECT_EQ(cases::writeCaseList(list), (std::vector<std::uint8_t>{3, 0, 101, 0, 102, 0, 101, 0}));
}

TEST(LibrarySource, MembersStandUnderTheirKeys) {
  library::Library model;
  model.members.push_back({"VAR     .PCX", {0x0A, 1, 2}, 0});
  const auto bytes = library::writeLibrary(model);
  // 122 bytes come before the directory, one member has an 84-byte entry there, and its three
  // bytes of data follow. The entry holds the key from its second byte and the data size at offset
  // 14.
  ASSERT_EQ(bytes.size(), 122u + 84u + 3u);
  EXPECT_EQ(bytes[0], 0x70);
  EXPECT_EQ(bytes[122], 1);
  EXPECT_EQ(bytesText(bytes, 123, 12), "VAR     .PCX");
  EXPECT_EQ(wordAt(bytes, 122 + 14), 3);
  // The spaces that pad the key are dropped and the name is put in lower case.
  EXPECT_EQ(library::nameOfKey("VAR     .PCX"), "var.pcx");
  EXPECT_EQ(library::librarySource(model, library::pictureFiles(model)), "library\nvar.pcx var.pcx\n");
  model.members[0].key = "../x    .PCX";  // a key that no name gives: its picture gets a safe file name
  // Used as it stands, such a key would lead out of the output folder; the name is made from the
  // member's position instead, counted from 1.
  EXPECT_EQ(library::pictureFiles(model)[0], "member1.pcx");
}

}  // namespace
