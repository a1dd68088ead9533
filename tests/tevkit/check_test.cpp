// tevkit check: the demo data set passes; each fault planted in a copy of it is found.
#include <gtest/gtest.h>

#include <ostream>

#include <filesystem>
#include <functional>

#include "check/checks.h"
#include "common/files.h"
#include "demo_data.h"
#include "formats/case_list.h"
#include "formats/image_library.h"
#include "formats/incident.h"
#include "formats/question_base.h"
#include "formats/sound_index.h"
#include "platform/text/cp866.h"
#include "support/temp_directory.h"

namespace {

namespace fs = std::filesystem;
using namespace tevkit;

std::string problemsText(const Problems& problems) {
  std::string text;
  for (const auto& p : problems.list()) text += p.text() + "\n";
  return text;
}

// The same data goes through the check twice, once by a direct call and once through the command,
// whose exit status must be 0 when nothing is found.
TEST(CheckDemoData, FindsNoProblem) {
  Problems problems;
  check::checkDataDirectory(tevkittest::demoData(), std::nullopt, problems);
  EXPECT_TRUE(problems.empty()) << problemsText(problems);
  std::string output;
  EXPECT_EQ(tevkittest::runTevkit("check " + tevkittest::demoData().string(), &output), 0) << output;
}

TEST(CheckDemoData, ALinkOutsideThatNoProgramOpensIsNoProblem) {
  support::TempDirectory dir;
  fs::copy(tevkittest::demoData(), dir.path(), fs::copy_options::recursive);
  // Both links lead out of the copy to things that exist, one a directory and one a file. What
  // keeps them from being faults is their names: a link called tev.pdf itself is the fault
  // CommonLibraryLeadsOutside below.
  fs::create_directory_symlink(tevkittest::demoData(), dir.path() / "notes");
  fs::create_symlink(tevkittest::demoData() / "tev.pdf", dir.path() / "tev.pdf.bak");
  Problems problems;
  check::checkDataDirectory(dir.path(), std::nullopt, problems);
  EXPECT_TRUE(problems.empty()) << problemsText(problems);
}

// Faults planted in a copy of the demo data set.
void changeFile(const std::string& name, const std::function<void(std::vector<std::uint8_t>&)>& change) {
  // Names are relative, so this works on the copy only while a TempDirectory has made it the
  // current directory. A failed ASSERT returns from this function alone, and the calling test
  // carries on with the failure recorded.
  auto bytes = readFile(name);
  ASSERT_TRUE(bytes) << name;
  change(*bytes);
  ASSERT_TRUE(writeFile(name, *bytes));
}

// Decodes the file, edits the model and encodes it again, so a fault is planted by field and not
// by byte position. The offsets the rows expect follow the layout: a two-byte count and a marker
// byte put the name at offset 3, and a name of six characters with its terminator puts the title
// at 10.
void changeIncident(const std::string& name, const std::function<void(incident::Incident&)>& change) {
  changeFile(name, [&](std::vector<std::uint8_t>& bytes) {
    Problems problems;
    incident::Incident model;
    // This returns from the lambda only; bytes is then still as it was read, and changeFile writes
    // it back unchanged.
    ASSERT_TRUE(incident::readIncident(name, bytes, model, problems));
    change(model);
    bytes = incident::writeIncident(model);
  });
}

// Rows pick questions by index from 0 while the problems name them by number from 101, so
// questions[1] is told as question 102 and questions[4] as question 105.
void changeQuestions(const std::function<void(questions::QuestionBase&)>& change) {
  changeFile("tevquiz.dat", [&](std::vector<std::uint8_t>& bytes) {
    Problems problems;
    questions::QuestionBase base;
    ASSERT_TRUE(questions::readQuestionBase("tevquiz.dat", bytes, base, problems));
    change(base);
    bytes = questions::writeQuestionBase(base);
  });
}

// The rows' offsets count 16 bytes to an entry: the rate word of entry 1 stands at 16 + 14 = 30,
// and the clip name of entry 2 at 32 + 2 = 34.
void changeSounds(const std::function<void(std::vector<sounds::Entry>&)>& change) {
  changeFile("154_01.snd", [&](std::vector<std::uint8_t>& bytes) {
    Problems problems;
    auto entries = sounds::readSoundIndex("154_01.snd", bytes, problems);
    change(entries);
    bytes = sounds::writeSoundIndex(entries);
  });
}

// The text is the file's raw bytes, with no change of encoding or line ends, so an edit must
// supply its own "\r\n" and whatever it leaves alone is written back byte for byte.
void changeText(const std::string& name, const std::function<void(std::string&)>& change) {
  changeFile(name, [&](std::vector<std::uint8_t>& bytes) {
    std::string text(bytes.begin(), bytes.end());
    change(text);
    bytes.assign(text.begin(), text.end());
  });
}

// Returns a reference into the model, so that the caller's change reaches the file; it holds only
// until records is resized. Without a data frame the first record stands in, so the list must not
// be empty.
incident::Record& firstFrame(incident::Incident& model) {
  for (auto& r : model.records)
    if (incident::isDataFrame(r.kind())) return r;
  return model.records.front();
}

// One planted fault and the problem it must raise. The plant runs with the copied data set as the
// current directory, which is why the rows use bare file names.
struct Fault {
  const char* name;
  std::function<void()> plant;
  const char* expected;  // the start of the problem's text, then a part of what is wrong
  const char* what;
};

// Carries no state of its own. Each Fault becomes a separate test with a fresh copy of the data,
// so no row sees the damage done by another.
class CheckFaultTest : public ::testing::TestWithParam<Fault> {};

TEST_P(CheckFaultTest, IsFound) {
  support::TempDirectory dir;
  fs::copy(tevkittest::demoData(), dir.path(), fs::copy_options::recursive);
  // The copy must be complete by now, since the plant edits, removes or links files in it.
  GetParam().plant();
  Problems problems;
  check::checkDataDirectory(dir.path(), std::nullopt, problems);
  // One problem has to match on both counts: its whole text begins with the expected start, and
  // its description contains the other part. Further problems are allowed, because one fault can
  // bring others with it.
  bool found = false;
  for (const auto& p : problems.list())
    found |= p.text().starts_with(GetParam().expected) && p.what.find(GetParam().what) != std::string::npos;
  EXPECT_TRUE(found) << "expected " << GetParam().expected << " ... " << GetParam().what << "\nfound:\n"
                     << problemsText(problems);
  std::string output;
  // The command must also tell the fault through its exit status, 1 here against 0 for the
  // unchanged data.
  EXPECT_EQ(tevkittest::runTevkit("check " + dir.path().string(), &output), 1);
}

// Many rows plant the smallest value past a limit, such as 73 characters where 72 are allowed or
// 1001 records where 1000 are, so a limit that moves by one shows up. Rows whose place in the file
// is fixed give the exact offset; others stop at "offset ". In the case list rows, the count takes
// two bytes and each number two more: four numbers end at offset 10, and low byte 0x63 under a
// high byte of 1 reads as 355.
const Fault kFaults[] = {
    {"NameTooLongForItsLibrary", [] { changeIncident("154_01.df", [](auto& m) { m.name = "154_01abc"; }); },
     "154_01.df: offset 3: ", "longer than 8"},
    {"TitleTooLong", [] { changeIncident("an2_01.df", [](auto& m) { m.InfoStr.assign(73, 'x'); }); },
     "an2_01.df: offset 10: ", "title is longer than 72"},
    {"ParameterNameTooLong", [] { changeIncident("an2_01.df", [](auto& m) { m.Name[15].assign(15, 'x'); }); },
     "an2_01.df: offset ", "parameter name 15 is longer than 14"},
    {"MessageTooLong", [] { changeIncident("mi8_01.df", [](auto& m) { firstFrame(m).str[1].assign(200, 'x'); }); },
     "mi8_01.df: offset ", "text 2 is longer than 199"},
    // The windows break lines by characters, 29 to a line here: "высота 4|0.".
    {"MessageBreaksAWord",
     [] {
       // "Вышли. Скорость 100, " takes 21 characters and "высота " 7 more, so the 4 is the 29th
       // and "0." falls to the next line. The conversion matters because code page 866 has one
       // byte a character, where these Cyrillic letters take two in UTF-8.
       changeIncident("mi8_01.df",
                      [](auto& m) { firstFrame(m).str[0] = text::toCp866("Вышли. Скорость 100, высота 40."); });
     },
     "mi8_01.df: offset ", "message 1: \"4|0.\" is broken at the end of a line of 29 characters"},
    {"AtSignInsideAText",
     [] {
       // Gives the end of the file a known shape: a, b, then the terminator of the last text.
       changeIncident("y42_01.df", [](auto& m) { m.records.back().str[2] = "ab"; });
       // The second byte from the end is the b. As an '@' it ends the text early, and the real
       // terminator is left over as the byte after the last record.
       changeFile("y42_01.df", [](auto& b) { b[b.size() - 2] = '@'; });
     },
     "y42_01.df: offset ", "bytes after the last record"},
    {"MoreThanAThousandRecords",
     [] { changeIncident("y42_01.df", [](auto& m) { m.records.resize(1001, m.records.back()); }); },
     "y42_01.df: offset 0: ", "more than 1000 records"},
    {"KindThatDoesNothing", [] { changeIncident("a24_01.df", [](auto& m) { m.records[5].w[0] = 230; }); },
     "a24_01.df: offset ", "kind 230 does nothing"},
    {"PaneOutsideTheScreen", [] { changeIncident("a24_01.df", [](auto& m) { m.layout[4] = 300; }); },
     "a24_01.df: offset ", "track pane 2 (300, 238, 387, 95) is not inside the screen"},
    {"MessageWindowOutsideTheScreen", [] { changeIncident("a24_01.df", [](auto& m) { m.layout[19] = 400; }); },
     "a24_01.df: offset ", "message window 3"},
    {"TrackPointOutsideItsPane", [] { changeIncident("a24_01.df", [](auto& m) { firstFrame(m).w[1] = 500; }); },
     "a24_01.df: offset ", "lies outside track pane 1"},
    {"PictureNotInTheLibrary",
     [] {
       // Every picture record is renamed, so the row does not depend on where in the incident the
       // first one stands.
       changeIncident("154_01.df", [](auto& m) {
         for (auto& r : m.records)
           if (r.kind() == incident::kPictureRecord) r.str[0] = "nothere.pcx";
       });
     },
     "154_01.df: offset ", "nothere.pcx is not in 154_01.pdf"},
    {"BoxOutsideTheScreen",
     [] {
       changeIncident("154_01.df", [](auto& m) {
         for (auto& r : m.records)
           if (r.kind() == incident::kBoxRecord) r.w[3] = 200;
       });
     },
     "154_01.df: offset ", "box is not inside the screen"},
    {"MissingLibrary", [] { fs::remove("mi8_01.pdf"); }, "mi8_01.df: offset ", "there is no library mi8_01.pdf"},
    // A member declaring a huge picture, stored sparse, was told as a library not there.
    {"LibraryTooLargeToRead", [] { fs::resize_file("mi8_01.pdf", 64u << 20); }, "mi8_01.df: offset ",
     "the library mi8_01.pdf cannot be read: too large"},
    {"MissingCaseList", [] { fs::remove("mi8_01.cdf"); }, "mi8_01.df: offset 0: ", "no question list mi8_01.cdf"},
    {"IncidentNoMaskFinds", [] { fs::copy_file("y42_01.df", "zz9_01.df"); }, "zz9_01.df: offset 0: ", "no type mask"},
    {"LibraryMemberTag", [] { changeFile("an2_01.pdf", [](auto& b) { b[122] = 0; }); },
     "an2_01.pdf: offset 122: ", "member tag is 0"},
    {"LibraryMemberNotPcx", [] { changeFile("an2_01.pdf", [](auto& b) { b[122 + 84] = 0; }); },
     "an2_01.pdf: offset 206: ", "v1.pcx: not a readable PCX picture"},
    {"DialFaceOfTheWrongSize",
     [] {
       // The first member's picture takes the place of the dial face. It is a readable picture in
       // itself, so its size is all that is wrong.
       changeFile("tev.pdf", [](auto& b) {
         Problems p;
         library::Library lib;
         library::readLibrary("tev.pdf", b, lib, p);
         // Keys hold the name padded with spaces to eight characters before the dot, while the
         // problem's text gives the same member as kus.pcx.
         for (auto& member : lib.members)
           if (member.key == "KUS     .PCX") member.picture = lib.members[0].picture;
         // The library is written out whole, because the new picture need not be as long as the
         // one it replaces.
         b = library::writeLibrary(lib);
       });
     },
     "tev.pdf: offset 0: ", "kus.pcx is 640x350, not 120x95"},
    {"AtSignInsideAPageLine", [] { changeText("an2_01.tdf", [](auto& t) { t.replace(t.find("#00") + 4, 1, "@"); }); },
     "an2_01.tdf: line ", "'@' inside a line"},
    {"PageNumberOutOfOrder", [] { changeText("an2_01.tdf", [](auto& t) { t.replace(t.find("@g02"), 4, "@g05"); }); },
     "an2_01.tdf: line 9: ", "page number 5 where page 2 stands"},
    {"PagePictureMissing", [] { changeText("an2_01.tdf", [](auto& t) { t.replace(t.find("@t03"), 4, "@g03"); }); },
     "an2_01.tdf: line 10: ", "p03.pcx is not in an2_01.pdf"},
    {"TextPageRunsIntoTheNext",
     [] { changeText("an2_01.tdf", [](auto& t) { t.replace(t.find("@t0107"), 6, "@t0109"); }); },
     "an2_01.tdf: line 9: ", "runs 2 lines into this page"},
    {"PageLineTooLong",
     [] { changeText("an2_01.tdf", [](auto& t) { t.insert(t.find("#02"), std::string(80, 'x')); }); },
     "an2_01.tdf: line 8: ", "longer than 78"},
    {"TooManyPages",
     [] {
       // Pages 4 to 30 make 27 more, which takes the numbering one past the limit of 29.
       changeText("y42_01.tdf", [](auto& t) {
         for (int page = 4; page <= 30; ++page) t += "@g" + std::to_string(page) + "\r\n";
       });
     },
     "y42_01.tdf: line ", "more than 29 pages"},
    {"SoundForARecordThatIsNot", [] { changeSounds([](auto& e) { e[0].recordNumber = 999; }); },
     "154_01.snd: offset 0: ", "record 999 is not in the incident"},
    {"SoundRateTooHigh", [] { changeSounds([](auto& e) { e[1].clipRate = 9400; }); },
     "154_01.snd: offset 30: ", "rate word 9400 is above 9359"},
    {"ClipMissing", [] { changeSounds([](auto& e) { e[2].clipName = "gone.raw"; }); },
     "154_01.snd: offset 34: ", "no clip 154_01s\\gone.raw"},
    {"ClipTooLong", [] { changeFile("154_01s/r004.raw", [](auto& b) { b.resize(64001, 128); }); },
     "154_01.snd: offset ", "only the first 64000 play"},
    {"SoundIndexTail", [] { changeFile("154_01.snd", [](auto& b) { b.push_back(0); }); },
     "154_01.snd: offset 7168: ", "1 bytes after the last whole entry"},
    {"NoClipDirectory", [] { fs::remove_all("a24_01s"); }, "a24_01.snd: offset 0: ", "no clip directory a24_01s"},
    // Links out of the copy into the built set: valid files that the programs cannot open.
    {"CommonLibraryLeadsOutside",
     [] {
       // create_symlink fails if the name is taken, so the copied file has to go first.
       fs::remove("tev.pdf");
       fs::create_symlink(tevkittest::demoData() / "tev.pdf", "tev.pdf");
     },
     "tev.pdf: offset 0: ", "a symbolic link that leads outside the data directory"},
    {"ClipLeadsOutside",
     [] {
       // Unlike the library above, a clip reached through such a link is told just as a missing
       // clip is.
       fs::remove("154_01s/r004.raw");
       fs::create_symlink(tevkittest::demoData() / "154_01s" / "r004.raw", "154_01s/r004.raw");
     },
     "154_01.snd: offset ", "no clip 154_01s\\r004.raw"},
    {"ClipDirectoryLeadsOutside",
     [] {
       // remove_all, since the directory has clips in it. The problem is told of a24_01s itself,
       // whereas a directory that is simply absent is told of a24_01.snd.
       fs::remove_all("a24_01s");
       fs::create_directory_symlink(tevkittest::demoData() / "a24_01s", "a24_01s");
     },
     "a24_01s: offset 0: ", "a symbolic link that leads outside the data directory"},
    {"QuestionKindUnknown", [] { changeFile("tevquiz.dat", [](auto& b) { b[2] = 5; }); },
     "tevquiz.dat: offset 2: ", "kind 5 is not 1 to 4"},
    {"QuestionLineTooLong", [] { changeQuestions([](auto& q) { q.questions[1].lines[0].assign(73, 'x'); }); },
     "tevquiz.dat: offset ", "question 102: line 1 is longer than 72"},
    {"QuestionLineWiderThanTheArea", [] { changeQuestions([](auto& q) { q.questions[1].lines[0].assign(67, 'x'); }); },
     "tevquiz.dat: offset ", "question 102: line 1 of 67 characters runs past the 66 columns of the question area"},
    {"QuestionTooManyLines", [] { changeQuestions([](auto& q) { q.questions[1].lines.resize(21, "x"); }); },
     "tevquiz.dat: offset ", "question 102: too large: 21 text lines"},
    {"QuestionTooManyBlanks", [] { changeQuestions([](auto& q) { q.questions[0].set("blankCount", 21); }); },
     "tevquiz.dat: offset ", "question 101: blankCount is not 0 to 20: the test program passes it over"},
    {"QuestionOrderNotAPermutation", [] { changeQuestions([](auto& q) { q.questions[3].set("order", 1, 1); }); },
     "tevquiz.dat: offset ", "question 104: order is not the items 1 to 3"},
    {"QuestionPictureTooLarge", [] { changeQuestions([](auto& q) { q.questions[4].picture.resize(20001, 0); }); },
     "tevquiz.dat: offset ", "question 105: too large: a picture of 20001 bytes"},
    {"QuestionOffsetFarPastTheIndex",
     [] {
       changeFile("tevquiz.dat", [](auto& b) {
         // The file ends in a two-byte count, low byte first, and the index of six bytes an entry
         // lies just before it. The last + 2 steps over the two bytes that precede the offset in
         // the first entry. With five questions the index takes 30 bytes and firstOffset is size -
         // 2 - 30 + 2 = size - 30.
         const std::size_t firstOffset = b.size() - 2 - 6u * (b[b.size() - 2] | b[b.size() - 1] << 8) + 2;
         // The bytes FE FF FF FF read as 4294967294. In 32 bits, adding just 2 to that wraps round
         // to 0, so a check that added a length before comparing could take the offset for a small
         // one.
         for (std::size_t i = 0; i < 4; ++i) b[firstOffset + i] = i == 0 ? 0xFE : 0xFF;
       });
     },
     "tevquiz.dat: offset ", "record offset 4294967294 is not before the index"},
    {"QuestionTwiceInTheIndex", [] { changeQuestions([](auto& q) { q.questions[2].number = 101; }); },
     "tevquiz.dat: offset ", "question 101 stands twice"},
    {"AirspeedPastTheStop", [] { changeIncident("154_01.df", [](auto& m) { firstFrame(m).w[6] = 5000; }); },
     "154_01.df: offset ", "airspeed 5000 is not 0 to 809"},
    {"VerticalSpeedPastTheStop", [] { changeIncident("154_01.df", [](auto& m) { firstFrame(m).w[5] = -31; }); },
     "154_01.df: offset ", "vertical speed -31 is not -30 to 30"},
    {"ClockPastMidnight",
     [] {
       // The low byte is the hour and the high byte the minute: 25 + 5 * 256 = 1305 reads as
       // 25:05.
       changeIncident("154_01.df", [](auto& m) { m.records.back().w[19] = static_cast<std::int16_t>(25 | 5 << 8); });
     },
     "154_01.df: offset ", "clock 1 reads 25:05:"},
    {"MessageLongerThanItsWindow",
     [] { changeIncident("mi8_01.df", [](auto& m) { firstFrame(m).str[0].assign(190, 'x'); }); }, "mi8_01.df: offset ",
     "190 characters run below message window 1"},
    {"LetterTheFontShowsAsASign",
     [] { changeIncident("an2_01.df", [](auto& m) { firstFrame(m).str[1] = "\xF1"; }); },  // ё in code page 866
     "an2_01.df: offset ", "message 2: \"ё\" shows as \"±\" in the replay's font: write \"е\""},
    {"IncidentNoTypeMaskFinds", [] { fs::copy_file("an2_01.df", "my_01.df"); },
     "my_01.df: offset 0: ", "its name is a type prefix (134 154 a12 a24 an2 i76 k32 mi6 mi8 y40 y42)"},
    {"CaseListNamesAMissingQuestion", [] { changeFile("a24_01.cdf", [](auto& b) { b[4] = 0x63; }); },
     "a24_01.cdf: offset 4: ", "question 355 is not in tevquiz.dat"},
    {"CaseListCutShort", [] { changeFile("a24_01.cdf", [](auto& b) { b[0] = 9; }); },
     "a24_01.cdf: offset 10: ", "file ends after 4 of 9 numbers"},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Fault.
// Without it, a failing test would show its parameter as a dump of the object's bytes.
void PrintTo(const Fault& c, std::ostream* out) { *out << c.name; }

// Names each test after its row, as in PlantedFaults/CheckFaultTest.IsFound/TitleTooLong, so a
// row's name must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(PlantedFaults, CheckFaultTest, ::testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
