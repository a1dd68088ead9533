/*
 * Checks how the dos layer matches names: masks with wildcards, directory searches, lookups that
 * ignore case, and the refusal of names that lead out of the data directory. The mask rules are
 * tested on plain strings, the rest on real files, directories and links in a temporary directory.
 * Files that must stay out of reach do exist, so a refusal cannot be put down to a missing file.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/machine/dos.h"
#include "support/headless_machine.h"
#include "support/temp_directory.h"

namespace {

struct MaskCase {
  const char* mask;
  const char* name;
  bool matches;
};

// GoogleTest finds this function by the type of its argument and uses it to show the parameter;
// without it a failing case would be listed as raw bytes.
void PrintTo(const MaskCase& c, std::ostream* out) { *out << c.mask << " ~ " << c.name; }

class MaskMatching : public testing::TestWithParam<MaskCase> {};

TEST_P(MaskMatching, FollowsDosRules) {
  const MaskCase& c = GetParam();
  EXPECT_EQ(dos::matchesMask(c.mask, c.name), c.matches) << c.mask << " against " << c.name;
}

// Two '?' take at most two characters, so "134_012.df" has one left over and fails. "*.*" also
// takes a name without a dot, while a base of more than 8 characters or an empty one matches no
// mask here.
INSTANTIATE_TEST_SUITE_P(Cases, MaskMatching,
                         testing::Values(MaskCase{"134_??.df", "134_01.df", true},
                                         MaskCase{"134_??.df", "134_01.DF", true},
                                         MaskCase{"134_??.DF", "134_ab.df", true},
                                         MaskCase{"134_??.df", "134_1.df", true},  // '?' also stands for nothing
                                         MaskCase{"134_??.df", "134_012.df", false},
                                         MaskCase{"134_??.df", "154_01.df", false},
                                         MaskCase{"134_??.df", "134_01.dfx", false}, MaskCase{"*.pdf", "tev.pdf", true},
                                         MaskCase{"*.*", "readme", true}, MaskCase{"t*.pdf", "x.pdf", false},
                                         MaskCase{"*.df", "longer_name.df", false},  // not an 8.3 name
                                         MaskCase{"*.df", ".df", false}));

TEST(DirectorySearch, FindsNormalFilesOfTheMaskInNameOrder) {
  support::HeadlessMachine m;
  support::TempDirectory dir;
  dir.write("134_02.DF", "b");
  dir.write("134_01.df", "a");
  dir.write("134_x.txt", "");
  dir.write("long_file_name.df", "");
  // The directory's name fits the mask, so only the attribute decides whether it is listed.
  std::filesystem::create_directory("134_03.df");

  dos::FindData found;
  std::vector<std::string> names;
  // With attribute 0 the directory is passed over. The results keep the case the files have on
  // disk, and the files come in name order although 134_02 was written first.
  for (int more = dos::findFirst("134_??.df", 0, found); more == 0; more = dos::findNext(found))
    names.push_back(found.name);
  EXPECT_EQ(names, (std::vector<std::string>{"134_01.df", "134_02.DF"}));

  names.clear();
  // Asking for directories adds them to the normal files; it does not replace them.
  for (int more = dos::findFirst("134_??.df", dos::attribute::Directory, found); more == 0; more = dos::findNext(found))
    names.push_back(found.name);
  EXPECT_EQ(names, (std::vector<std::string>{"134_01.df", "134_02.DF", "134_03.df"}));
}

TEST(DirectorySearch, NoMatchReportsNoMoreFiles) {
  support::HeadlessMachine m;
  support::TempDirectory dir;
  dos::FindData found;
  EXPECT_NE(dos::findFirst("*.df", 0, found), 0);
}

TEST(DosNames, AreFoundWithoutRegardToCaseThroughDirectories) {
  support::HeadlessMachine m;
  support::TempDirectory dir;
  dir.write("154_01s/clip1.raw", "xyz");
  // Both parts of the path differ in case from those on disk, and the separator is the DOS
  // backslash.
  const dos::Handle handle = dos::open("154_01S\\CLIP1.RAW");
  ASSERT_GT(handle, 0);
  char bytes[4] = {};
  EXPECT_EQ(dos::read(handle, bytes, sizeof bytes), 3);
  EXPECT_STREQ(bytes, "xyz");
  EXPECT_EQ(dos::close(handle), 0);
}

TEST(DosNames, NamesThatLeaveTheDataDirectoryAreRefused) {
  support::HeadlessMachine m;
  support::TempDirectory dir;
  dir.write("inside/file.txt", "x");
  // From here "../inside/file.txt" names a file that exists, so what refuses it is the step
  // upwards. The last check opens the same file as "./file.txt".
  std::filesystem::current_path("inside");
  for (const char* name :
       {"../inside/file.txt", "..\\inside\\file.txt", "/etc/passwd", "\\file.txt", "C:\\file.txt", "C:file.txt", ""}) {
    EXPECT_EQ(dos::open(name), -1) << name;
    EXPECT_EQ(dos::create(name), -1) << name;
  }
  EXPECT_GT(dos::open("./file.txt"), 0);
}

TEST(DosNames, SymbolicLinksAreFollowedOnlyInsideTheDataDirectory) {
  support::HeadlessMachine m;
  support::TempDirectory outside;
  outside.write("secret.df", "outside");
  const std::filesystem::path away = outside.path();
  support::TempDirectory dir;
  dir.write("sub/file.df", "inside");
  std::filesystem::create_symlink(away / "secret.df", "out.df");
  std::filesystem::create_symlink(away, "away");
  // The target does not exist, so a create that followed this link would make a new file outside.
  std::filesystem::create_symlink(away / "new.df", "dangling.df");
  std::filesystem::create_symlink("sub/file.df", "in.df");
  std::filesystem::create_symlink("sub", "link");
  for (const char* name : {"out.df", "OUT.DF", "away\\secret.df", "dangling.df"}) {
    EXPECT_EQ(dos::open(name), -1) << name;
    EXPECT_EQ(dos::openStream(name, "rb"), nullptr) << name;
  }
  // A file created under a link's name lies in the scratch folder; nothing is written through it.
  dos::close(dos::create("dangling.df"));
  dos::close(dos::create("out.df"));
  // Here the link is the directory part of the name, and creating fails outright; for a link as
  // the last part the file goes to the scratch folder.
  EXPECT_EQ(dos::create("away\\made.df"), -1);
  // Still the 7 bytes of "outside", so creating out.df has not emptied the link's target.
  EXPECT_EQ(std::filesystem::file_size(away / "secret.df"), 7u);
  EXPECT_FALSE(std::filesystem::exists(away / "new.df"));
  EXPECT_FALSE(std::filesystem::exists(away / "made.df"));
  // Links whose targets stay inside work both as a file and as a directory on the way.
  EXPECT_GT(dos::open("in.df"), 0);
  EXPECT_GT(dos::open("link\\file.df"), 0);
}

}  // namespace
