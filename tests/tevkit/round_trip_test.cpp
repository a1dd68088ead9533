// Dump and build again gives the same bytes, for every format, on the demo data set.
#include <gtest/gtest.h>

#include <ostream>

#include <string>

#include "common/files.h"
#include "demo_data.h"
#include "support/temp_directory.h"

namespace {

// One case of the table below. file is relative to the demo data folder, and options goes on the
// end of both the dump and the build command line, so a format that needs an option to build gets
// the same one for its dump.
struct RoundTrip {
  const char* format;
  const char* file;
  const char* options;
};

// GoogleTest finds this by argument-dependent lookup and uses it to show the parameter; without it
// a failure would show the raw bytes of three pointers.
void PrintTo(const RoundTrip& c, std::ostream* out) { *out << c.format << " " << c.file; }

class RoundTripTest : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(RoundTripTest, DumpThenBuildGivesTheSameBytes) {
  const RoundTrip& c = GetParam();
  support::TempDirectory dir;
  const auto original = tevkittest::demoData() / c.file;
  const auto source = dir.path() / "source.txt", rebuilt = dir.path() / "rebuilt";
  std::string output;
  // ASSERT rather than EXPECT: the build below reads the source.txt that this dump writes. What
  // the command printed is shown when the exit code is not 0.
  ASSERT_EQ(
      tevkittest::runTevkit(
          std::string("dump ") + c.format + " " + original.string() + " " + source.string() + " " + c.options, &output),
      0)
      << output;
  ASSERT_EQ(
      tevkittest::runTevkit(
          std::string("build ") + c.format + " " + source.string() + " " + rebuilt.string() + " " + c.options, &output),
      0)
      << output;
  const auto before = tevkit::readFile(original), after = tevkit::readFile(rebuilt);
  // Both reads are tested before they are dereferenced below.
  ASSERT_TRUE(before && after);
  // Two empty files would compare equal, so the original has to hold something for the comparison
  // to mean anything.
  EXPECT_GT(before->size(), 0u);
  // Compared inside EXPECT_TRUE so that a failure tells the two sizes; EXPECT_EQ would print the
  // contents of both files.
  EXPECT_TRUE(*before == *after) << c.file << ": " << before->size() << " bytes became " << after->size();
}

// The clip case carries "--rate 0" because building a clip without a rate word is a usage error,
// as the exit code test below shows.
INSTANTIATE_TEST_SUITE_P(
    EveryFormat, RoundTripTest,
    ::testing::Values(RoundTrip{"incident", "154_01.df", ""}, RoundTrip{"incident", "an2_01.df", ""},
                      RoundTrip{"incident", "mi8_01.df", ""}, RoundTrip{"incident", "a24_01.df", ""},
                      RoundTrip{"incident", "y42_01.df", ""}, RoundTrip{"pages", "154_01.tdf", ""},
                      RoundTrip{"library", "tev.pdf", ""}, RoundTrip{"library", "154_01.pdf", ""},
                      RoundTrip{"sounds", "154_01.snd", ""}, RoundTrip{"cases", "154_01.cdf", ""},
                      RoundTrip{"questions", "tevquiz.dat", ""}, RoundTrip{"clip", "154_01s/r004.raw", "--rate 0"}),
    [](const auto& info) {
      std::string name = std::string(info.param.format) + "_" + info.param.file;
      // GoogleTest accepts only letters, digits and underscores in a parameter's name, and each
      // name must be unique. "clip" with "154_01s/r004.raw" becomes clip_154_01s_r004_raw. The
      // cast matters because isalnum is undefined for negative char values.
      for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return name;
    });

TEST(TevkitCommandLine, ExitCodesTellUsageFromProblems) {
  // Exit code 2 stands for a command line that cannot be carried out, 1 for a well-formed command
  // that met a problem, 0 for success.
  EXPECT_EQ(tevkittest::runTevkit(""), 2);
  EXPECT_EQ(tevkittest::runTevkit("frobnicate"), 2);
  EXPECT_EQ(tevkittest::runTevkit("build incident"), 2);
  EXPECT_EQ(tevkittest::runTevkit("build clip a b"), 2);  // no rate word
  EXPECT_EQ(tevkittest::runTevkit("check --help"), 0);
  EXPECT_EQ(tevkittest::runTevkit("check /nonexistent-directory"), 1);
  std::string told;
  EXPECT_EQ(tevkittest::runTevkit("check --csv " + tevkittest::demoData().string(), &told), 2)
      << "an option of another command";
  EXPECT_NE(told.find("tevkit: check takes no option --csv\nusage: tevkit check"), std::string::npos) << told;
  EXPECT_EQ(tevkittest::runTevkit("render a.df out --from ten", &told), 2);
  EXPECT_NE(told.find("tevkit: --from takes a whole number 0 to 32767\n"), std::string::npos) << told;
  support::TempDirectory dir;
  // The command line is well formed, so the repeated word on the third line of the source gives 1,
  // not 2.
  dir.write("bad.txt", "incident\nrecords\nframe vs=1 vs=2\n");
  std::string output;
  EXPECT_EQ(
      tevkittest::runTevkit(
          "build incident " + (dir.path() / "bad.txt").string() + " " + (dir.path() / "bad.df").string(), &output),
      1);
  EXPECT_NE(output.find("bad.txt: line 3: word 5 given twice"), std::string::npos) << output;
}

TEST(TevkitCommandLine, AnOutputThatCannotBeWrittenSaysWhatStandsInItsWay) {
  support::TempDirectory dir;
  dir.write("a.cases", "cases\n101\n");
  const std::string source = (dir.path() / "a.cases").string();
  std::string output;
  // The folder "data" was not made in the temporary directory, so the output has no place to go,
  // and the message has to name that folder.
  EXPECT_EQ(tevkittest::runTevkit("build cases " + source + " " + (dir.path() / "data" / "a.cdf").string(), &output),
            1);
  EXPECT_NE(output.find("cannot write " + (dir.path() / "data" / "a.cdf").string() + ": there is no folder " +
                        (dir.path() / "data").string() + ": make it first"),
            std::string::npos)
      << output;
  EXPECT_EQ(tevkittest::runTevkit("build cases " + source + " " + dir.path().string(), &output), 1);
  EXPECT_NE(output.find(": it is a folder"), std::string::npos) << output;
}

}  // namespace
