// tevkit on files made to hurt it: every allocation bounded by what the file can hold, a
// reason for every refusal, no write outside what it was asked for, no abort.
#include <gtest/gtest.h>

#include <zlib.h>
#include <ostream>

#include <filesystem>
#include <string>

#include "common/files.h"
#include "common/png_image.h"
#include "demo_data.h"
#include "formats/image_library.h"
#include "formats/question_base.h"
#include "platform/imagelib/library.h"
#include "platform/pcx/format.h"
#include "support/temp_directory.h"

namespace {

namespace fs = std::filesystem;
using namespace tevkit;

std::string path(const support::TempDirectory& dir, const char* name) { return (dir.path() / name).string(); }

// Appends the low 16 bits of value, low byte first: 32767 becomes FF 7F.
void putWord(std::vector<std::uint8_t>& bytes, int value) {
  bytes.push_back(static_cast<std::uint8_t>(value));
  bytes.push_back(static_cast<std::uint8_t>(value >> 8));
}

// One numeric question with a picture of 20000 bytes, and an index whose 32767 entries all
// name it.
std::vector<std::uint8_t> baseOfOneRecordNamedEverywhere() {
  questions::QuestionBase base;
  questions::Question q;
  q.kind = questions::NumericQuestion;
  q.block.assign(questions::blockSize(q.kind), 0);
  q.picture.assign(questions::kMaxPictureSize, 0x0A);
  q.lines = {"x"};
  base.questions.push_back(q);
  auto bytes = questions::writeQuestionBase(base);
  // Cuts off the end of the written base, its one index entry and the 2-byte count after it, so
  // that a longer index can take their place.
  bytes.resize(bytes.size() - 2 - questions::kIndexEntryBytes);
  // The entries differ only in their first word; the zeros in the other two lead each to the same
  // record. At more than 20000 bytes a record they name over 655 million bytes, while the new
  // index and its count add only 196604 to the file.
  for (int i = 0; i < 32767; ++i) {
    putWord(bytes, i);
    putWord(bytes, 0);
    putWord(bytes, 0);
  }
  putWord(bytes, 32767);
  return bytes;
}

// Builds the bytes of a library with its members in the order given. Each name must be one that
// keyOf can turn into a key, as the result is used at once.
std::vector<std::uint8_t> libraryOf(const std::vector<std::pair<std::string, std::vector<std::uint8_t>>>& members) {
  library::Library model;
  for (const auto& [name, picture] : members) {
    const auto key = imagelib::keyOf(name);
    model.members.push_back({std::string(key->begin(), key->end()), picture, 0});
  }
  return library::writeLibrary(model);
}

// The base is read in two ways, by dump and by check, and both must end with exit code 1; a crash
// would give another code.
TEST(HostileFiles, QuestionBaseNamingOneRecordEverywhereIsRefusedAsTooLarge) {
  support::TempDirectory dir;
  ASSERT_TRUE(writeFile(dir.path() / "tevquiz.dat", baseOfOneRecordNamedEverywhere()));
  std::string output;
  EXPECT_EQ(tevkittest::runTevkit("dump questions " + path(dir, "tevquiz.dat") + " " + path(dir, "q.txt"), &output), 1);
  EXPECT_NE(output.find("too large: the index names more record bytes than the file holds"), std::string::npos)
      << output;
  EXPECT_FALSE(fs::exists(dir.path() / "q.txt"));
  EXPECT_EQ(tevkittest::runTevkit("check " + dir.path().string(), &output), 1);
  EXPECT_NE(output.find("too large"), std::string::npos) << output;
}

// Each of these small files claims 4294836225 pixels. The message must repeat the claimed size,
// which shows that the header was read and was itself the reason for the refusal.
TEST(HostileFiles, PicturesLargerThanTheScreenAreRefusedBeforeTheyAreDecoded) {
  support::TempDirectory dir;
  // A PNG of 1 x 1 whose header is made to say 65535 x 65535.
  pcx::Image dot{1, 1, {0}};
  ASSERT_TRUE(writePng(dir.path() / "huge.png", dot));
  auto png = *readFile(dir.path() / "huge.png");
  for (int i = 16; i < 24; ++i) png[i] = (i % 4 < 2) ? 0 : 0xFF;  // width and height 0000FFFF
  // A PNG chunk's checksum covers its type and data, here 4 + 13 bytes from offset 12, and follows
  // them at 29, high byte first. The old one would not match the changed header, and the file
  // could be refused for that instead of its size.
  const uLong crc = crc32(0, png.data() + 12, 17);
  for (int i = 0; i < 4; ++i) png[29 + i] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
  ASSERT_TRUE(writeFile(dir.path() / "huge.png", png));
  dir.write("big.library", "library\nbig.pcx huge.png\n");
  std::string output;
  EXPECT_EQ(tevkittest::runTevkit("build library " + path(dir, "big.library") + " " + path(dir, "big.pdf"), &output),
            1);
  EXPECT_NE(output.find("huge.png: too large: 65535 x 65535"), std::string::npos) << output;

  // A library member whose PCX header says 65535 x 65535 over a few bytes of data.
  const auto header = pcx::sixteenColourHeader(65535, 65535, pcx::evenBytesPerLine(65535));
  // In PCX run-length coding C1 announces a run of one, so these 1000 bytes hold at most 500 bytes
  // of picture.
  std::vector<std::uint8_t> member(header.size() + 1000, 0xC1);
  std::copy(header.begin(), header.end(), member.begin());
  ASSERT_TRUE(writeFile(dir.path() / "huge.pdf", libraryOf({{"v1.pcx", member}})));
  EXPECT_EQ(tevkittest::runTevkit("check " + dir.path().string(), &output), 1);
  // The offset is where the member's picture begins: 122 bytes at the front of the library and 84
  // ahead of the picture.
  EXPECT_NE(output.find("huge.pdf: offset 206: v1.pcx: too large: 65535 x 65535"), std::string::npos) << output;
}

TEST(HostileFiles, ClipDirectoryThatIsALinkToItselfIsAProblemNotAnAbort) {
  support::TempDirectory dir;
  fs::copy(tevkittest::demoData(), dir.path(), fs::copy_options::recursive);
  fs::remove_all(dir.path() / "154_01s");
  // The target is relative, so it is looked up beside the link and leads back to the link itself.
  // The system reports that as an error, which std::filesystem calls without an error_code throw.
  // The real directory is removed first because the link needs its name.
  fs::create_directory_symlink("154_01s", dir.path() / "154_01s");
  std::string output;
  EXPECT_EQ(tevkittest::runTevkit("check " + dir.path().string(), &output), 1);
  EXPECT_NE(output.find("154_01.snd: offset 0: there is no clip directory 154_01s"), std::string::npos) << output;
}

// The members bear the names of two files already beside the output, one of them the library being
// read, so pictures written there would replace both.
TEST(HostileFiles, LibraryDumpWritesItsPicturesIntoAFolderOfTheirOwnAndOverNothing) {
  support::TempDirectory dir;
  dir.write("tev.pdf", "the data directory's own library");
  ASSERT_TRUE(writeFile(dir.path() / "x.pdf", libraryOf({{"tev.pdf", {1, 2, 3}}, {"x.pdf", {4, 5}}})));
  std::string output;
  ASSERT_EQ(tevkittest::runTevkit("dump library " + path(dir, "x.pdf") + " " + path(dir, "x.library"), &output), 0)
      << output;
  EXPECT_EQ(*readTextFile(dir.path() / "tev.pdf"), "the data directory's own library");
  EXPECT_EQ(*readFile(dir.path() / "x_pictures" / "tev.pdf"), (std::vector<std::uint8_t>{1, 2, 3}));
  EXPECT_EQ(*readTextFile(dir.path() / "x.library"), "library\ntev.pdf x_pictures/tev.pdf\nx.pdf x_pictures/x.pdf\n");

  EXPECT_EQ(tevkittest::runTevkit("dump library " + path(dir, "x.pdf") + " " + path(dir, "x.library"), &output), 1);
  EXPECT_NE(output.find("x.library is there already (--force writes over it)"), std::string::npos) << output;
  EXPECT_EQ(tevkittest::runTevkit("dump library " + path(dir, "x.pdf") + " " + path(dir, "x.library") + " --force"), 0);
  // Even --force must not let the output replace the library it is read from.
  EXPECT_EQ(
      tevkittest::runTevkit("dump library " + path(dir, "x.pdf") + " " + path(dir, "x.pdf") + " --force", &output), 1);
  EXPECT_NE(output.find("x.pdf is the file being dumped"), std::string::npos) << output;
  // The library keeps its full size of 295 bytes: 122 at the front, then 84 ahead of each picture,
  // the pictures being 3 and 2 bytes long.
  EXPECT_EQ(readFile(dir.path() / "x.pdf")->size(), 122u + 84 + 3 + 84 + 2);
  // The source built again gives the library back.
  ASSERT_EQ(tevkittest::runTevkit("build library " + path(dir, "x.library") + " " + path(dir, "y.pdf"), &output), 0)
      << output;
  EXPECT_EQ(*readFile(dir.path() / "y.pdf"), *readFile(dir.path() / "x.pdf"));
}

// One case for RefusalTest: content goes into a file, command runs on it, and said must appear in
// what tevkit prints.
struct Refusal {
  const char* name;
  const char* command;  // FILE stands for the file made
  std::string content;
  const char* said;
};

class RefusalTest : public ::testing::TestWithParam<Refusal> {};

TEST_P(RefusalTest, NamesItsReason) {
  const Refusal& r = GetParam();
  support::TempDirectory dir;
  dir.write("file", r.content);
  std::string command = r.command;
  // The 4 is the length of FILE. A command without that word would make replace throw, since find
  // then returns npos.
  command.replace(command.find("FILE"), 4, path(dir, "file"));
  std::string output;
  EXPECT_EQ(tevkittest::runTevkit(command + " " + path(dir, "out"), &output), 1);
  EXPECT_NE(output.find(r.said), std::string::npos) << output;
}

// A case list of count numbers, one to a line. 40000 would fit an unsigned 16-bit count (up to
// 65535) but not a signed one (up to 32767).
std::string numbers(int count) {
  std::string text = "cases\n";
  for (int i = 0; i < count; ++i) text += "1\n";
  return text;
}

std::string badLines(int count) {
  std::string text = "sounds\n";
  for (int i = 0; i < count; ++i) text += "bad\n";
  return text;
}

// The names become parts of test names, so they must differ and hold only characters GoogleTest
// allows there. 17 << 20 is 17825792 bytes, one MiB over the limit of 16777216.
const Refusal kRefusals[] = {
    {"CaseListTooLongForItsCount", "build cases FILE", numbers(40000),
     "40000 numbers, more than the list's 16-bit count"},
    {"ManyBadLinesToldAHundredAndCounted", "build sounds FILE", badLines(200000), "... and 199900 more"},
    {"SourceOfMoreThanSixteenMiB", "build incident FILE", std::string(17 << 20, '#'), "too large: 17825792 bytes"},
    {"PlotOfWhatIsNoIncident", "plot FILE", "library\nvar.pcx\n", "is not an incident file"},
};

// GoogleTest finds this through the namespace of Refusal, so it has to stay beside the type.
// Without it a failing case would be shown as the raw bytes of the struct.
void PrintTo(const Refusal& c, std::ostream* out) { *out << c.name; }

INSTANTIATE_TEST_SUITE_P(Refusals, RefusalTest, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
