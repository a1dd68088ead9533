// tevkit new incident: the template is the example of the authoring guide, and it builds
// into an incident that the check accepts.
#include <gtest/gtest.h>

#include <filesystem>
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

}  // namespace
