/*
 * Exercises the file calls of the dos layer against real files in temporary directories: handles
 * and their positions, streams, text lines, the clock, and where created files end up. Files the
 * program creates go to a scratch folder and hide data files of the same name, while the data
 * directory stays as it was; the tests prove this by comparing snapshots taken before and after.
 * Each test sets up a HeadlessMachine before its first dos call, and relative names refer to the
 * TempDirectory made last.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/machine/dos.h"
#include "support/headless_machine.h"
#include "support/temp_directory.h"

namespace {

namespace fs = std::filesystem;

// Reads in binary so that line ends stay as they are. A file that cannot be opened gives the same
// empty string as an empty file.
std::string contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(DosFiles, HandlesReadSeekTellAndLength) {
  support::HeadlessMachine m;
  support::TempDirectory dir;
  dir.write("TEV.PDF", "0123456789");
  const dos::Handle handle = dos::open("tev.pdf");
  ASSERT_GE(handle, 5);  // 0 is kept for "no file"
  EXPECT_EQ(dos::length(handle), 10);
  // The position goes from 4 to 6 with the first read. The second asks for 10 bytes and gets the 4
  // that are left, and the third gets 0, which is the end of the file and not an error.
  EXPECT_EQ(dos::seek(handle, 4, dos::Origin::Start), 4);
  char two[2];
  EXPECT_EQ(dos::read(handle, two, 2), 2);
  EXPECT_EQ(std::memcmp(two, "45", 2), 0);
  EXPECT_EQ(dos::tell(handle), 6);
  char rest[10];
  EXPECT_EQ(dos::read(handle, rest, sizeof rest), 4);
  EXPECT_EQ(dos::read(handle, rest, sizeof rest), 0);
  EXPECT_EQ(dos::close(handle), 0);
  // A closed handle is refused by close and read alike with -1, which differs from the 0 of a read
  // at the end.
  EXPECT_EQ(dos::close(handle), -1);
  EXPECT_EQ(dos::read(handle, rest, 1), -1);
}

// Reads go through a buffer of the handle: small reads, seeks in and out of what it holds,
// reads longer than it and reads at the end give the file's bytes at the program's position,
// and the position of a file written follows its writes.
TEST(DosFiles, BufferedReadsKeepTheProgramsPosition) {
  support::HeadlessMachine m;
  support::TempDirectory dir;
  std::string bytes(10000, '\0');
  // Multiples of 7 repeat every 256 bytes, and i / 256 shifts each block by one: byte 0 is 0 and
  // byte 256 is 1. Data taken from a neighbouring block therefore does not compare equal.
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7 + i / 256);
  dir.write("BIG.DF", bytes);
  const dos::Handle handle = dos::open("big.df");
  ASSERT_GE(handle, 5);
  struct Step {
    std::int64_t seekTo;  // -1: read on from where the last step left
    std::size_t count;
  };
  // The first steps end at 1, 4, 4 and 4097, so the long read starts inside what small reads have
  // fetched and crosses 4096. Later steps jump forward and back, read nothing at 50, get 5 of 10
  // bytes at 9995 and none after that, and finally take the whole file at once.
  const Step steps[] = {{-1, 1},   {-1, 3},    {2, 2},  {-1, 4093}, {-1, 10}, {100, 5000},
                        {9000, 1}, {4090, 20}, {50, 0}, {9995, 10}, {-1, 10}, {0, 10000}};
  std::int64_t position = 0;
  for (const Step& step : steps) {
    if (step.seekTo >= 0) {
      // The seek is relative on purpose: it must count from the program's position, not from the
      // file's own, which buffering has moved ahead. The third step goes from 4 to 2 with an
      // offset of -2.
      ASSERT_EQ(dos::seek(handle, step.seekTo - position, dos::Origin::Current), step.seekTo);
      position = step.seekTo;
    }
    std::string got(step.count, '\0');
    const long expected = static_cast<long>(std::min<std::int64_t>(step.count, 10000 - position));
    ASSERT_EQ(dos::read(handle, got.data(), step.count), expected) << "at " << position;
    EXPECT_EQ(got.substr(0, static_cast<std::size_t>(expected)),
              bytes.substr(static_cast<std::size_t>(position), static_cast<std::size_t>(expected)))
        << "at " << position;
    position += expected;
    EXPECT_EQ(dos::tell(handle), position);
  }
  // A seek to before the start is refused and leaves the position where it was, here at 10000.
  EXPECT_EQ(dos::seek(handle, -1, dos::Origin::Start), -1);
  EXPECT_EQ(dos::tell(handle), position);
  EXPECT_EQ(dos::seek(handle, -3, dos::Origin::End), 9997);
  char last[3];
  EXPECT_EQ(dos::read(handle, last, 3), 3);
  EXPECT_EQ(std::string(last, 3), bytes.substr(9997));
  dos::close(handle);

  const dos::Handle written = dos::create("out.tmp");
  ASSERT_GE(written, 5);
  EXPECT_EQ(dos::write(written, "abcdef", 6), 6);
  EXPECT_EQ(dos::tell(written), 6);
  // Writing over the middle changes two bytes and keeps the rest, so "abcdef" becomes "abXYef" and
  // the position ends at 4, not at the end of the file.
  EXPECT_EQ(dos::seek(written, 2, dos::Origin::Start), 2);
  EXPECT_EQ(dos::write(written, "XY", 2), 2);
  EXPECT_EQ(dos::tell(written), 4);
  dos::close(written);
  const dos::Handle back = dos::open("out.tmp");
  char six[6];
  EXPECT_EQ(dos::read(back, six, 6), 6);
  EXPECT_EQ(std::string(six, 6), "abXYef");
  dos::close(back);
}

// The names and contents of every entry under the directory, links as their targets' names.
std::map<std::string, std::string> snapshotOf(const fs::path& directory) {
  std::map<std::string, std::string> entries;
  for (const auto& entry : fs::recursive_directory_iterator(directory)) {
    const std::string name = fs::relative(entry.path(), directory).string();
    // Links are tested first because is_regular_file follows them and would record the target's
    // contents in place of the link.
    if (entry.is_symlink())
      entries[name] = "-> " + fs::read_symlink(entry.path()).string();
    else if (entry.is_regular_file())
      entries[name] = contents(entry.path());
    else
      entries[name] = "(other)";
  }
  return entries;
}

TEST(DosFiles, CreatedFilesLiveInTheScratchFolderAndTheDataDirectoryIsNeverWritten) {
  support::TempDirectory outside;
  outside.write("victim.txt", "precious");
  support::TempDirectory runtime;
  // Set before the first file is created, so that the scratch folder is made in a place the test
  // knows.
  setenv("XDG_RUNTIME_DIR", runtime.path().c_str(), 1);
  support::HeadlessMachine m;
  support::TempDirectory dir;
  dir.write("Page.$$$", "old contents");
  fs::create_symlink(outside.path() / "victim.txt", "menu.tmp");  // planted under a snapshot's name
  const auto before = snapshotOf(dir.path());

  for (const char* name : {"PAGE.$$$", "MENU.TMP"}) {
    const dos::Handle handle = dos::create(name);
    ASSERT_GT(handle, 0) << name;
    EXPECT_EQ(dos::write(handle, "new", 3), 3);
    dos::close(handle);
  }
  // A second create of a name starts a new, empty file.
  dos::close(dos::create("page.$$$"));
  const dos::Handle again = dos::create("page.$$$");
  EXPECT_EQ(dos::write(again, "newer", 5), 5);
  dos::close(again);

  // The data directory has a Page.$$$ too; that the name resolves to the created file shows that
  // the scratch folder is looked in first.
  const auto created = dos::resolve("Page.$$$");
  ASSERT_TRUE(created);
  // The file lies in a folder of its own inside the runtime directory, hence two parents up.
  EXPECT_EQ(created->parent_path().parent_path(), runtime.path());
  char bytes[16] = {};
  const dos::Handle reread = dos::open("page.$$$");
  EXPECT_EQ(dos::read(reread, bytes, sizeof bytes), 5);
  EXPECT_STREQ(bytes, "newer");
  dos::close(reread);
  std::FILE* stream = dos::openStream("menu.tmp", "rb");
  ASSERT_NE(stream, nullptr);
  // Three bytes are the "new" written above; following the planted link would give the 8 of
  // "precious".
  EXPECT_EQ(std::fread(bytes, 1, sizeof bytes, stream), 3u);
  dos::closeStream(stream);

  EXPECT_EQ(snapshotOf(dir.path()), before);
  EXPECT_EQ(contents(outside.path() / "victim.txt"), "precious");

  // Deleting takes the program's own file; the data directory's file of the name is seen again
  // and cannot be deleted.
  EXPECT_EQ(dos::remove("PAGE.$$$"), 0);
  const dos::Handle original = dos::open("page.$$$");
  // The zeros behind the 12 bytes read end the string for the comparison.
  std::fill(std::begin(bytes), std::end(bytes), '\0');
  EXPECT_EQ(dos::read(original, bytes, sizeof bytes), 12);
  EXPECT_STREQ(bytes, "old contents");
  dos::close(original);
  EXPECT_EQ(dos::remove("PAGE.$$$"), -1);
  EXPECT_EQ(snapshotOf(dir.path()), before);
  // The directory it names goes away with this test, so later tests must not find the variable
  // set.
  unsetenv("XDG_RUNTIME_DIR");
}

// XDG_RUNTIME_DIR or TMPDIR naming the data directory put the snapshots into it.
TEST(DosFiles, TheScratchFolderIsMadeOutsideTheDataDirectoryWhereItCanBe) {
  const char* tmpdir = std::getenv("TMPDIR");
  // Kept as a copy, because the setenv calls below may invalidate the pointer getenv gave.
  const std::string previousTmpdir = tmpdir ? tmpdir : "";
  support::TempDirectory other;
  support::TempDirectory dir;
  dir.write("a file", "");
  // Neither place will do: the first is the data directory itself, and the second is a plain file,
  // in which no folder can be made. The choice then falls to TMPDIR.
  for (const fs::path& first : {dir.path(), dir.path() / "a file"}) {
    setenv("XDG_RUNTIME_DIR", first.c_str(), 1);
    setenv("TMPDIR", other.path().c_str(), 1);
    support::HeadlessMachine m;
    dos::close(dos::create("page.$$$"));
    const auto created = dos::resolve("page.$$$");
    ASSERT_TRUE(created) << first;
    EXPECT_EQ(created->parent_path().parent_path(), other.path()) << first;
    // The extra parentheses keep the macro from splitting its argument at the comma between the
    // template arguments.
    EXPECT_EQ(snapshotOf(dir.path()), (std::map<std::string, std::string>{{"a file", ""}}));
  }
  unsetenv("XDG_RUNTIME_DIR");
  if (tmpdir)
    setenv("TMPDIR", previousTmpdir.c_str(), 1);
  else
    unsetenv("TMPDIR");
}

TEST(DosFiles, OnlyRegularFilesOpenAndOnlyEntriesInsideAreFound) {
  support::HeadlessMachine m;
  support::TempDirectory outside;
  outside.write("clips/passwd", "secret");
  support::TempDirectory dir;
  dir.write("inside.txt", "data");
  dir.write("sub/inside.txt", "data");
  ASSERT_EQ(mkfifo("tev.pdf", 0644), 0);  // opening it for reading would wait for a writer
  fs::create_directory("154_01.df");
  fs::create_symlink(outside.path() / "clips", "154_01s");
  for (const char* name : {"TEV.PDF", "154_01.df", "sub"}) {
    EXPECT_EQ(dos::open(name), -1) << name;
    EXPECT_EQ(dos::openStream(name, "rb"), nullptr) << name;
  }
  EXPECT_FALSE(dos::resolve("tev.pdf"));
  EXPECT_FALSE(dos::resolve("154_01s"));
  // Resolving accepts a directory although opening one fails; the FIFO and the link that leads
  // outside are refused even here.
  EXPECT_TRUE(dos::resolve("SUB"));
  EXPECT_EQ(dos::create("154_01.DF"), -1);  // a directory has the name

  dos::FindData found;
  std::vector<std::string> names;
  for (int more = dos::findFirst("*.*", dos::attribute::Directory, found); more == 0; more = dos::findNext(found))
    names.emplace_back(found.name);
  // The Directory attribute adds directories to the files. The FIFO and the outside link are left
  // out, and the inside.txt within sub is not listed, as the search stays in one directory.
  EXPECT_EQ(names, (std::vector<std::string>{"154_01.df", "inside.txt", "sub"}));
}

TEST(DosFiles, FilesLeftByTheProgramAreRemovedWhenTheRunEndsFromOutside) {
  support::HeadlessMachine m;
  support::TempDirectory dir;
  dir.write("data.df", "kept");
  dos::close(dos::create("temp1tmp3.t12"));
  dos::close(dos::create("dtmp1.t31"));
  EXPECT_EQ(dos::remove("DTMP1.T31"), 0);
  std::FILE* stream = dos::openStream("rezult.tmp", "wb");
  ASSERT_NE(stream, nullptr);
  dos::closeStream(stream);
  // Taken while the run lasts, since the file that leads to the scratch folder is gone afterwards.
  const auto scratch = dos::resolve("temp1tmp3.t12");
  ASSERT_TRUE(scratch);

  bool tornDown = false;
  m.machine().setTeardown([&](int) { tornDown = true; });
  // Under the headless machine the end of a run arrives as an exception, so the test goes on and
  // can look at what was left behind.
  EXPECT_THROW(m.machine().endRun(124, ""), support::RunEnded);
  EXPECT_TRUE(tornDown);
  EXPECT_FALSE(fs::exists(scratch->parent_path()));
  EXPECT_EQ(snapshotOf(dir.path()), (std::map<std::string, std::string>{{"data.df", "kept"}}));
}

TEST(DosFiles, TextLinesEndAtCarriageReturnLineFeed) {
  support::HeadlessMachine m;
  support::TempDirectory dir;
  dir.write("134_01.tdf", "@t0102\r\n#04red line\r\nlast");
  std::FILE* stream = dos::openStream("134_01.TDF", "r");
  ASSERT_NE(stream, nullptr);
  char line[80];
  ASSERT_NE(dos::readTextLine(line, sizeof line, stream), nullptr);
  EXPECT_STREQ(line, "@t0102\n");
  ASSERT_NE(dos::readTextLine(line, sizeof line, stream), nullptr);
  EXPECT_STREQ(line, "#04red line\n");
  // A size of 3 leaves room for two characters and the terminator, so "last" comes in two pieces
  // and the next call goes on at "st".
  ASSERT_NE(dos::readTextLine(line, 3, stream), nullptr);
  EXPECT_STREQ(line, "la");
  ASSERT_NE(dos::readTextLine(line, sizeof line, stream), nullptr);
  EXPECT_STREQ(line, "st");
  EXPECT_EQ(dos::readTextLine(line, sizeof line, stream), nullptr);
  dos::closeAllStreams();
}

TEST(DosTime, SetTimeIsReadBackAndTheBiosTickMovesIt) {
  support::HeadlessMachine m;
  ASSERT_TRUE(dos::setTime({10, 20, 30, 0}));
  const dos::TimeOfDay time = dos::getTime();
  EXPECT_EQ(time.hours, 10);
  EXPECT_EQ(time.minutes, 20);
  EXPECT_EQ(time.seconds, 30);
  EXPECT_LT(time.hundredths, 6);  // within one BIOS tick
  // Hours end at 23, so this time is refused.
  EXPECT_FALSE(dos::setTime({24, 0, 0, 0}));
  // 19 BIOS ticks at 18.2 a second are a little over one second.
  m.advanceMs(1050);
  EXPECT_EQ(dos::getTime().seconds, 31);
}

}  // namespace
