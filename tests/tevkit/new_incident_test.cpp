// tevkit new incident: the template is the example of the authoring guide, and it builds
// into an incident that the check accepts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "common/files.h"
#include "common/png_image.h"
#include "demo_data.h"
#include "support/temp_directory.h"

namespace {

namespace fs = std::filesystem;

const fs::path kExample = fs::path(__FILE__).parent_path().parent_path().parent_path() / "demo" / "example" / "a12_01";

TEST(NewIncident, WritesTheExampleOfTheGuide) {
  support::TempDirectory dir;
  std::string output;
  ASSERT_EQ(tevkittest::runTevkit("new incident a12_01 " + dir.path().string(), &output), 0) << output;
  int files = 0;
  for (const auto& entry : fs::directory_iterator(kExample)) {
    ++files;
    const fs::path written = dir.path() / "a12_01" / entry.path().filename();
    if (entry.path().extension() == ".png") {
      pcx::Image expected, made;
      std::string error;
      ASSERT_TRUE(tevkit::readPng(entry.path(), expected, &error)) << error;
      ASSERT_TRUE(tevkit::readPng(written, made, &error)) << written << ": " << error;
      EXPECT_TRUE(made.width == expected.width && made.height == expected.height && made.pixels == expected.pixels)
          << written;
    } else {
      EXPECT_EQ(tevkit::readTextFile(written), tevkit::readTextFile(entry.path())) << written;
    }
  }
  EXPECT_EQ(files,
            static_cast<int>(std::distance(fs::directory_iterator(dir.path() / "a12_01"), fs::directory_iterator())));
  // The built example passes the check (the build checks it as demo_example).
  EXPECT_EQ(tevkittest::runTevkit("check " + (tevkittest::demoData().parent_path() / "example").string(), &output), 0)
      << output;
}

TEST(NewIncident, RefusesANameNoMaskFindsAndFilesThatAreThere) {
  support::TempDirectory dir;
  std::string output;
  EXPECT_EQ(tevkittest::runTevkit("new incident my_01 " + dir.path().string(), &output), 1);
  EXPECT_NE(output.find("an incident's name is a type prefix (134 154 a12"), std::string::npos) << output;
  EXPECT_FALSE(fs::exists(dir.path() / "my_01"));
  ASSERT_EQ(tevkittest::runTevkit("new incident k32_01 " + dir.path().string()), 0);
  EXPECT_EQ(tevkittest::runTevkit("new incident k32_01 " + dir.path().string(), &output), 1);
  EXPECT_NE(output.find("is there already (--force writes over it)"), std::string::npos) << output;
  EXPECT_EQ(tevkittest::runTevkit("new incident k32_01 " + dir.path().string() + " --force"), 0);
}

// The template's questions avoid the numbers of the demo's base and of the bases named; a
// base built from sources that share a number is refused at the second one's line.
TEST(NewIncident, QuestionsTakeNumbersNoBaseUses) {
  support::TempDirectory dir;
  const std::string d = dir.path().string();
  std::ofstream(dir.path() / "own.questions") << "questions\n\nquestion 601 numeric\nlineColor 1\nrightValue 1\n"
                                                 "backColor 7\n| Вопрос?\n";
  std::string output;
  ASSERT_EQ(tevkittest::runTevkit("new incident k32_01 " + d, &output), 0) << output;
  EXPECT_NE(tevkit::readTextFile(dir.path() / "k32_01" / "k32_01.cases").value_or("").find("\n601 602 603 604\n"),
            std::string::npos);  // the demo's numbers are 101 to 503
  ASSERT_EQ(tevkittest::runTevkit("new incident k32_02 " + d + " --questions " + d + "/own.questions", &output), 0)
      << output;
  const auto cases = tevkit::readTextFile(dir.path() / "k32_02" / "k32_02.cases");
  ASSERT_TRUE(cases);
  EXPECT_NE(cases->find("\n701 702 703 704\n"), std::string::npos) << *cases;
  // The demo's questions, the template's and the instructor's make one base; k32_01's
  // 601 clashes with the instructor's.
  const std::string demoSource = (kExample.parent_path().parent_path() / "questions" / "tevquiz.questions").string();
  const std::string pictures = (tevkittest::demoData().parent_path() / "art" / "questions").string();
  ASSERT_EQ(tevkittest::runTevkit("build questions " + demoSource + " " + d + "/k32_02/k32_02.questions " + d +
                                      "/own.questions " + d + "/tevquiz.dat -I " + pictures,
                                  &output),
            0)
      << output;
  ASSERT_EQ(
      tevkittest::runTevkit(
          "build questions " + d + "/own.questions " + d + "/k32_01/k32_01.questions " + d + "/clash.dat", &output),
      1);
  EXPECT_NE(output.find("k32_01.questions: line 6: question 601 is in " + d + "/own.questions already"),
            std::string::npos)
      << output;
  EXPECT_FALSE(fs::exists(dir.path() / "clash.dat"));
}

}  // namespace
