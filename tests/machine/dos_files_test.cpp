#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "platform/machine/dos.h"
#include "support/headless_machine.h"
#include "support/temp_directory.h"

namespace {

namespace fs = std::filesystem;

TEST(DosFiles, HandlesReadSeekTellAndLength) {
  support::HeadlessMachine m;
  support::TempDirectory dir;
  dir.write("TEV.PDF", "0123456789");
  const dos::Handle handle = dos::open("tev.pdf");
  ASSERT_GE(handle, 5);  // 0 is kept for "no file"
  EXPECT_EQ(dos::length(handle), 10);
  EXPECT_EQ(dos::seek(handle, 4, dos::Origin::Start), 4);
  char two[2];
  EXPECT_EQ(dos::read(handle, two, 2), 2);
  EXPECT_EQ(std::memcmp(two, "45", 2), 0);
  EXPECT_EQ(dos::tell(handle), 6);
  char rest[10];
  EXPECT_EQ(dos::read(handle, rest, sizeof rest), 4);
  EXPECT_EQ(dos::read(handle, rest, sizeof rest), 0);
  EXPECT_EQ(dos::close(handle), 0);
  EXPECT_EQ(dos::close(handle), -1);
  EXPECT_EQ(dos::read(handle, rest, 1), -1);
}

TEST(DosFiles, CreateOverwritesTheFileOfTheSameNameInAnyCase) {
  support::HeadlessMachine m;
  support::TempDirectory dir;
  dir.write("Page.$$$", "old contents");
  const dos::Handle handle = dos::create("PAGE.$$$");
  ASSERT_GT(handle, 0);
  EXPECT_EQ(dos::write(handle, "new", 3), 3);
  dos::close(handle);
  EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 1);
  EXPECT_EQ(fs::file_size("Page.$$$"), 3u);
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

  bool tornDown = false;
  m.machine().setTeardown([&] { tornDown = true; });
  EXPECT_THROW(m.machine().endRun(124, ""), support::RunEnded);
  EXPECT_TRUE(tornDown);
  EXPECT_FALSE(fs::exists("temp1tmp3.t12"));
  EXPECT_FALSE(fs::exists("rezult.tmp"));
  EXPECT_TRUE(fs::exists("data.df"));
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
  EXPECT_FALSE(dos::setTime({24, 0, 0, 0}));
  // 19 BIOS ticks at 18.2 a second are a little over one second.
  m.advanceMs(1050);
  EXPECT_EQ(dos::getTime().seconds, 31);
}

}  // namespace
