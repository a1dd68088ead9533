// What build warns about and check finds, told at the lines of the sources an instructor
// wrote, and the line that says the check ran.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/files.h"
#include "demo_data.h"
#include "support/temp_directory.h"

namespace {

namespace fs = std::filesystem;

// The source with one line replaced: line `number` (1-based) becomes `line`.
std::string withLine(const std::string& text, int number, const std::string& line) {
  std::size_t start = 0;
  // Steps to the character after each line feed. The text must have at least number lines: a
  // failed find would wrap round to 0 and start again at the first line.
  for (int i = 1; i < number; ++i) start = text.find('\n', start) + 1;
  // The rest is taken from the line feed on, so the new line keeps the old one's ending and later
  // line numbers do not move. With "a\nb\nc\n", 2 and "x", start is 2 and the result is
  // "a\nx\nc\n". The line replaced must itself end with a line feed, or substr throws.
  return text.substr(0, start) + line + text.substr(text.find('\n', start));
}

// Goes through three states of one data set: built from sources that hold odd values, checked
// against those sources, and checked again when a source no longer matches or none is given. The
// order matters, as each check reads what the builds left in data.
TEST(SourceLines, BuildWarnsAndCheckTellsTheSourceLineOfValuesTheProgramsCannotShow) {
  support::TempDirectory dir;
  const fs::path data = dir.path() / "data", sources = dir.path() / "sources";
  // The builds below overwrite files of the data set, so they work on a copy.
  fs::copy(tevkittest::demoData(), data, fs::copy_options::recursive);
  fs::create_directories(sources);
  // Three steps up from this source file lead to the root of the project, where the demo's sources
  // lie.
  const fs::path demo = fs::path(__FILE__).parent_path().parent_path().parent_path() / "demo" / "incidents" / "154_01";
  const std::string incident = *tevkit::readTextFile(demo / "154_01.incident");
  // The index's source is made with the incident's clips during the build.
  const std::string sounds = *tevkit::readTextFile(support::buildDirectory() / "demo" / "sounds" / "154_01.sounds");
  const std::string pages = *tevkit::readTextFile(demo / "154_01.pages");
  // One record carries four separate faults: an airspeed above 809, an hour of 25, a first text
  // whose "40." is split at the end of a line, and a third text with a sign that the replay's font
  // lacks. They are all valid for the parser, so the build goes through.
  dir.write("sources/154_01.incident",
            withLine(incident, 30,
                     "frame x1=10 y1=20 ias=5000 clock1=25:05:01 \"Вышли. Скорость 100, высота 40.\" \"\" "
                     "\"Посадка разрешена, №3\""));
  dir.write("sources/154_01.sounds", withLine(sounds, 3, "9999 r004.raw 0"));
  dir.write("sources/154_01.pages", withLine(pages, 5, "#99Аэродром: Заречье"));

  const std::string incidentSource = (sources / "154_01.incident").string();
  const std::string soundsSource = (sources / "154_01.sounds").string();
  const std::string pagesSource = (sources / "154_01.pages").string();
  std::string output;
  // Odd values are only warnings in a build, so the exit code stays 0 and the file is written.
  // ASSERT, because the checks below need that file.
  ASSERT_EQ(tevkittest::runTevkit("build incident " + incidentSource + " " + (data / "154_01.df").string(), &output),
            0);
  EXPECT_NE(output.find("warning: " + incidentSource + ": line 30: record 3: airspeed 5000 is not 0 to 809"),
            std::string::npos)
      << output;
  EXPECT_NE(output.find("warning: " + incidentSource + ": line 30: record 3: message 1: \"4|0.\" is broken"),
            std::string::npos)
      << output;
  ASSERT_EQ(tevkittest::runTevkit("build sounds " + soundsSource + " " + (data / "154_01.snd").string(), &output), 0);
  // No incident is named on the command line; tevkit has to find the one to compare the record
  // numbers with by itself.
  EXPECT_NE(output.find("warning: " + soundsSource + ": line 3: record 9999 is not in the incident"), std::string::npos)
      << output;
  ASSERT_EQ(tevkittest::runTevkit("build pages " + pagesSource + " " + (data / "154_01.tdf").string(), &output), 0);
  EXPECT_NE(output.find("warning: " + pagesSource + ": line 5: colour of a '#' line"), std::string::npos) << output;

  // The values that a build merely warns about are problems for check, which exits with 1.
  EXPECT_EQ(tevkittest::runTevkit("check --sources " + sources.string() + " " + data.string(), &output), 1);
  for (const std::string& expected :
       {incidentSource + ": line 30: record 3: airspeed 5000",
        incidentSource + ": line 30: record 3: clock 1 reads 25:05:01",
        incidentSource + ": line 30: record 3: message 3: \"№\" shows as \"ⁿ\" in the replay's font: write \"N\"",
        incidentSource + ": line 30: record 3: message 1: \"4|0.\" is broken at the end of a line",
        soundsSource + ": line 3: record 9999 is not in the incident", pagesSource + ": line 5: colour of a '#' line"})
    EXPECT_NE(output.find(expected), std::string::npos) << expected << "\n" << output;
  // The six problems are the six texts looked for above, so this count shows that nothing else is
  // reported. The line feed in front keeps a longer number ending in 27 from matching.
  EXPECT_NE(output.find("\n27 files, 6 problems\n"), std::string::npos) << output;

  // A source changed since the build no longer tells lines: the problems stand at offsets.
  dir.write("sources/154_01.incident", withLine(incident, 31, "frame"));
  EXPECT_EQ(tevkittest::runTevkit("check --sources " + sources.string() + " " + data.string(), &output), 1);
  EXPECT_NE(output.find(incidentSource + ": line 1: is not the source of the incident file checked"), std::string::npos)
      << output;
  EXPECT_NE(output.find("154_01.df: offset "), std::string::npos) << output;

  // Without the sources the same problems stand at their records' offsets.
  EXPECT_EQ(tevkittest::runTevkit("check " + data.string(), &output), 1);
  EXPECT_NE(output.find("154_01.df: offset "), std::string::npos) << output;
  EXPECT_NE(output.find(": record 3: airspeed 5000"), std::string::npos) << output;
}

TEST(SourceLines, BuildOfAQuestionBaseWarnsAtTheQuestionsLine) {
  support::TempDirectory dir;
  dir.write("q.questions",
            "questions\n\nquestion 7 numeric\nlineColor 1\nrightValue 3\nbackColor 7\n| Сколько?\n\n"
            "question 8 numeric\nlineColor 1\nrightValue 2\nbackColor 99\n| А здесь?\n");
  std::string output;
  ASSERT_EQ(tevkittest::runTevkit("build questions " + (dir.path() / "q.questions").string() + " " +
                                      (dir.path() / "tevquiz.dat").string(),
                                  &output),
            0)
      << output;
  EXPECT_NE(output.find("warning: " + (dir.path() / "q.questions").string() +
                        ": line 9: question 8: backColor 99 is not 0 to 15"),
            std::string::npos)
      << output;
  // The backColor 7 of question 7 lies within 0 to 15, so that question must not be mentioned at
  // all.
  EXPECT_EQ(output.find("question 7"), std::string::npos) << output;
}

// No problem told; the question numbers the demo's base leaves free for an instructor's.
TEST(SourceLines, CheckOfAGoodDataSetSaysSoWithTheFreeQuestionNumbers) {
  std::string output;
  ASSERT_EQ(tevkittest::runTevkit("check " + tevkittest::demoData().string(), &output), 0) << output;
  // The whole output is compared, so an extra line of any kind fails the test. The gaps between
  // the ranges are the numbers in use, such as 101 to 105, and the last range ends at the largest
  // signed 16-bit number.
  EXPECT_EQ(output,
            "tevquiz.dat: free question numbers 1-100 106-200 204-300 305-400 405-500 504-32767\n"
            "27 files, 0 problems\n");
}

}  // namespace
