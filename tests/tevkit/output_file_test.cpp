// Every output of tevkit replaces the file before it only when whole: a write that fails
// (a full disk, a folder in the file's place) leaves the old file byte for byte and no
// temporary file beside it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "common/files.h"
#include "demo_data.h"
#include "platform/host/output_file.h"
#include "support/temp_directory.h"

namespace {

namespace fs = std::filesystem;
using host::OutputFile;

std::set<std::string> namesIn(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

const std::vector<std::uint8_t> kOld{'o', 'l', 'd'}, kNew{'n', 'e', 'w', '!'};

TEST(OutputFile, ReplacesTheTargetOnlyAtCommitKeepingItsModeAndItsLink) {
  support::TempDirectory dir;
  const fs::path target = dir.path() / "a.df";
  ASSERT_TRUE(tevkit::writeFile(target, kOld));
  fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  fs::create_symlink("a.df", dir.path() / "link.df");
  {
    OutputFile out(dir.path() / "link.df");
    ASSERT_TRUE(out.open());
    ASSERT_TRUE(out.write(kNew));
    EXPECT_EQ(*tevkit::readFile(target), kOld) << "replaced before it was whole";
    ASSERT_TRUE(out.commit());
  }
  EXPECT_EQ(*tevkit::readFile(target), kNew);
  EXPECT_TRUE(fs::is_symlink(dir.path() / "link.df"));
  EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(namesIn(dir.path()), (std::set<std::string>{"a.df", "link.df"}));

  {  // dropped before its commit, as when the data to write cannot be made
    OutputFile out(target);
    ASSERT_TRUE(out.open());
    ASSERT_TRUE(out.write(kNew));
    ASSERT_TRUE(out.write(kNew));
  }
  EXPECT_EQ(*tevkit::readFile(target), kNew);
  EXPECT_EQ(namesIn(dir.path()), (std::set<std::string>{"a.df", "link.df"}));
}

TEST(OutputFile, AFolderInTheFilesPlaceOrNoFolderIsToldAndLeavesNothing) {
  support::TempDirectory dir;
  fs::create_directory(dir.path() / "out.df");
  dir.write("out.df/kept", "kept");
  EXPECT_FALSE(tevkit::writeFile(dir.path() / "out.df", kNew));
  EXPECT_EQ(errno, EISDIR);
  EXPECT_EQ(tevkit::whyNotWritten(dir.path() / "out.df", errno), "it is a folder");
  EXPECT_EQ(*tevkit::readTextFile(dir.path() / "out.df" / "kept"), "kept");
  EXPECT_EQ(namesIn(dir.path()), (std::set<std::string>{"out.df"}));

  EXPECT_FALSE(tevkit::writeFile(dir.path() / "none" / "out.df", kNew));
  EXPECT_EQ(errno, ENOENT);
}

// A temporary file renamed over /dev/full or a pipe would have put a file in the device's
// place; a full device is told as such.
TEST(OutputFile, APipeOrADeviceIsWrittenIntoAndNeverReplaced) {
  support::TempDirectory dir;
  const fs::path pipe = dir.path() / "pipe";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  {
    OutputFile out(pipe);
    ASSERT_TRUE(out.open());
    ASSERT_TRUE(out.write(kNew));
    EXPECT_TRUE(out.commit());
  }
  char got[8] = {};
  EXPECT_EQ(::read(reader, got, sizeof got), 4);
  EXPECT_STREQ(got, "new!");
  ::close(reader);
  EXPECT_TRUE(fs::is_fifo(pipe));
  EXPECT_EQ(namesIn(dir.path()), (std::set<std::string>{"pipe"}));

  OutputFile full("/dev/full");
  ASSERT_TRUE(full.open());
  EXPECT_FALSE(full.write(kNew));
  EXPECT_EQ(full.error(), ENOSPC);
  EXPECT_TRUE(fs::is_character_file("/dev/full"));
}

// Two blocks of 512 bytes for a file, the signal ignored: a write fails as on a full disk.
constexpr const char* kFullDisk = "ulimit -f 2; trap '' XFSZ; ";

// Each command run over the outputs of an earlier run, where its writes fail.
struct FailedWrite {
  const char* name;
  const char* command;  // DEMO stands for the demo data set, DIR for the test's folder
  std::vector<const char*> outputs;
  const char* folderInTheWay;  // else the disk is full
  const char* said;
};

const FailedWrite kFailedWrites[] = {
    {"Build", "build incident DIR/y42_01.incident DIR/y42_01.df", {"y42_01.df"}, nullptr, "File too large"},
    {"Dump",
     "dump incident DEMO/y42_01.df DIR/y42_01.incident --force",
     {"y42_01.incident"},
     nullptr,
     "File too large"},
    {"Plot", "plot DEMO/y42_01.df DIR/y42_01.png", {"y42_01.png"}, nullptr, "File too large"},
    {"New", "new incident k32_01 DIR --force", {"k32_01/k32_01.incident"}, nullptr, "File too large"},
    // The replay's machine needs more room than a full disk leaves; a frame's place is
    // taken. The frames before it are whole; the animation of them all is not made.
    {"Render",
     "render DEMO/y42_01.df DIR --from 5 --to 6 --force",
     {"y42_01.gif"},
     "y42_01_0006.png",
     "it is a folder"},
};

void PrintTo(const FailedWrite& c, std::ostream* out) { *out << c.name; }

class FailedWriteTest : public ::testing::TestWithParam<FailedWrite> {};

TEST_P(FailedWriteTest, LeavesThePreviousOutputAsItWas) {
  const FailedWrite& c = GetParam();
  support::TempDirectory dir;
  ASSERT_EQ(tevkittest::runTevkit("dump incident " + (tevkittest::demoData() / "y42_01.df").string() + " " +
                                  (dir.path() / "y42_01.incident").string()),
            0);
  for (const char* output : c.outputs) dir.write(output, std::string("the previous ") + output);
  if (c.folderInTheWay) fs::create_directory(dir.path() / c.folderInTheWay);
  std::string command = c.command;
  for (const auto& [key, value] :
       {std::pair<std::string, std::string>{"DEMO", tevkittest::demoData().string()}, {"DIR", dir.path().string()}})
    for (std::size_t at; (at = command.find(key)) != std::string::npos;) command.replace(at, key.size(), value);
  std::string told;
  EXPECT_EQ(tevkittest::runTevkit(command, &told, c.folderInTheWay ? "" : kFullDisk), 1) << told;
  EXPECT_NE(told.find(c.said), std::string::npos) << told;
  for (const char* output : c.outputs)
    EXPECT_EQ(*tevkit::readTextFile(dir.path() / output), std::string("the previous ") + output);
  for (const auto& name : namesIn(dir.path())) EXPECT_NE(name[0], '.') << "a temporary file is left: " << name;
}

INSTANTIATE_TEST_SUITE_P(Commands, FailedWriteTest, ::testing::ValuesIn(kFailedWrites),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
