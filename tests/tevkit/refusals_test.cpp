// What the programs refuse, tevkit does not make: a build or an import whose file tev would
// refuse as damaged, or whose question tevquiz would pass over, ends with an error and
// writes nothing; at the limits themselves it builds.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "demo_data.h"
#include "support/temp_directory.h"

namespace {

namespace fs = std::filesystem;

// Runs tevkit on sources that lie at a limit or just beyond it and checks its exit code, what it
// tells and whether the output file exists. Small generators assemble the source text, a table
// pairs each source with the message expected for it, and one parameterised test builds each row
// in a temporary directory of its own. The import has a separate test, because it takes a CSV file
// and a mapping instead of one source.
std::string incidentOf(const std::string& header, const std::string& records) {
  return "incident\n" + header + "records\n" + records;
}

// The text goes between the quotes unescaped, so it must hold neither a quote nor a line break.
// Left out, it gives each record an empty text.
std::string frames(int count, const std::string& text = "") {
  std::string lines;
  for (int i = 0; i < count; ++i) lines += "frame ias=300 clock1=10:00:00 \"" + text + "\"\n";
  return lines;
}

// The field goes in ahead of the text lines and has to bring its own line break.
std::string numericQuestion(int lines, const std::string& field = "") {
  std::string source = "questions\nquestion 102 numeric\nrightValue 1\n" + field;
  for (int i = 0; i < lines; ++i) source += "| line\n";
  return source;
}

struct ProgramRefusal {
  // Also becomes the name of the gtest case, so it must be unique in the table and made of
  // letters, digits or underscores.
  const char* name;
  const char* format;
  std::string source;
  const char* said;  // nullptr: it builds
};

// Several limits appear as a pair one step apart: a record text of 200 characters is refused and
// one of 199 builds. The messages count records from 0 but the texts of a record from 1, hence
// "record 0: text 1".
const ProgramRefusal kProgramRefusals[] = {
    {"NameOfNineCharacters", "incident", incidentOf("name \"a12_01xyz\"\n", frames(1)), "is longer than 8 characters"},
    {"NameOfEight", "incident", incidentOf("name \"a12_01xy\"\n", frames(1)), nullptr},
    {"TitleOf73", "incident", incidentOf("title \"" + std::string(73, 't') + "\"\n", frames(1)),
     "title is longer than 72 characters"},
    {"ParameterNameOf15", "incident", incidentOf("param 3 \"" + std::string(15, 'p') + "\"\n", frames(1)),
     "parameter name 3 is longer than 14 characters"},
    {"RecordTextOf200", "incident", incidentOf("", frames(1, std::string(200, 'x'))),
     "record 0: text 1 is longer than 199 characters"},
    {"RecordTextOf199", "incident", incidentOf("", frames(1, std::string(199, 'x'))), nullptr},
    {"ThousandAndOneRecords", "incident", incidentOf("", frames(1001)), "more than 1000 records"},
    {"AThousandRecords", "incident", incidentOf("", frames(1000)), nullptr},
    {"QuestionOf21Lines", "questions", numericQuestion(21), "question 102: too large: 21 text lines"},
    {"QuestionOf20Lines", "questions", numericQuestion(20), nullptr},
    {"BlanksBeyondTheirTable", "questions", "questions\nquestion 101 blank\nblankCount 21\nbodyLines 1\n| a ___\n",
     "blankCount is not 0 to 20"},
    {"OrderOfAnItemNotThere", "questions",
     "questions\nquestion 104 order\nitemCount 2\norder 1 3\nitemLines 1 1\nlabelPos 0,1 0,2\n| a\n| b\n",
     "order names an item that is not 1 to itemCount"},
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ProgramRefusal; without it a failure would show the row as raw bytes.
void PrintTo(const ProgramRefusal& c, std::ostream* out) { *out << c.name; }

class RefusedByTheProgramsTest : public ::testing::TestWithParam<ProgramRefusal> {};

TEST_P(RefusedByTheProgramsTest, IsAnErrorOfTheBuild) {
  const ProgramRefusal& c = GetParam();
  support::TempDirectory dir;
  dir.write("source", c.source);
  const fs::path output = dir.path() / "out";
  std::string told;
  const int exitCode = tevkittest::runTevkit(
      std::string("build ") + c.format + " " + (dir.path() / "source").string() + " " + output.string(), &told);
  if (!c.said) {
    EXPECT_EQ(exitCode, 0) << told;
    EXPECT_TRUE(fs::exists(output));
    return;
  }
  EXPECT_EQ(exitCode, 1) << told;
  EXPECT_NE(told.find(c.said), std::string::npos) << told;
  // A mere warning could carry the same words, so finding the message is not enough to prove a
  // refusal.
  EXPECT_EQ(told.find("warning: "), std::string::npos) << "told as a warning: " << told;
  EXPECT_FALSE(fs::exists(output));
}

INSTANTIATE_TEST_SUITE_P(Sources, RefusedByTheProgramsTest, ::testing::ValuesIn(kProgramRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RefusedByTheProgramsImport, AnEventTextLongerThanARecordsIsAnError) {
  support::TempDirectory dir;
  dir.write("m.mapping",
            "import\nname \"a12_01\"\nstep 1\ntime 1 hms\naltitude 2 m\nairspeed 3 km/h\nvspeed 4 m/s\n"
            "distance 5 km\nevent 6\nprofile distance=0..10 altitude=0..700\n");
  dir.write("r.csv", "time,alt,ias,vs,dist,event\n10:00:00,300,250,-3,0,\n10:00:01,290,250,-3,0.1," +
                         std::string(500, 'x') + "\n10:00:02,280,250,-3,0.2,\n");
  std::string told;
  EXPECT_EQ(
      tevkittest::runTevkit("import " + (dir.path() / "r.csv").string() + " " + (dir.path() / "m.mapping").string() +
                                " " + (dir.path() / "a12_01.incident").string(),
                            &told),
      1)
      << told;
  EXPECT_NE(told.find("r.csv: line 3: "), std::string::npos) << told;
  EXPECT_NE(told.find("199"), std::string::npos) << told;
  EXPECT_FALSE(fs::exists(dir.path() / "a12_01.incident"));
}

}  // namespace
