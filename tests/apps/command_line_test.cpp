// The built programs' command lines: information requests, the data directory the replay
// program chooses, and its refusals with exit code 2.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/temp_directory.h"

namespace {

namespace fs = std::filesystem;

struct TevRun {
  int exitCode = -1;
  std::string out, err;
};

// A path as one word of a shell command.
std::string quoted(const fs::path& path) {
  std::string word = "'";
  word += path.string();
  word += '\'';
  return word;
}

std::string contents(const fs::path& file) {
  std::ifstream in(file);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class CommandLine : public ::testing::Test {
 protected:
  // tev with the arguments, headless with an empty key script, from the given directory.
  TevRun tev(const std::string& arguments, const fs::path& from) { return run("tev", arguments, from); }
  TevRun run(const std::string& name, const std::string& arguments, const fs::path& from) {
    const fs::path program = support::buildDirectory() / "apps" / name;
    const std::string command = "cd " + quoted(from) + " && TEV_HOST=headless TEV_KEYS= " + quoted(program) + " " +
                                arguments + " >" + quoted(dir.path() / "out.txt") + " 2>" +
                                quoted(dir.path() / "err.txt");
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, contents(dir.path() / "out.txt"),
            contents(dir.path() / "err.txt")};
  }
  support::TempDirectory dir;
  const fs::path demo = support::buildDirectory() / "demo" / "data";
};

TEST_F(CommandLine, HelpAndVersionPrintAndEndWithZero) {
  for (const auto& [name, usage] : {std::pair{"tev", "[DIR]"}, std::pair{"tevquiz", "BASE LIST"}}) {
    const TevRun help = run(name, "--help", dir.path());
    EXPECT_EQ(help.exitCode, 0) << name;
    EXPECT_EQ(help.out.rfind(std::string("usage: ") + name + " " + usage + "\n", 0), 0u) << help.out;
    const TevRun version = run(name, "--version", dir.path());
    EXPECT_EQ(version.exitCode, 0) << name;
    EXPECT_EQ(version.out, std::string(name) + " 2.00\n");
  }
}

TEST_F(CommandLine, ADirectoryWithoutADataSetIsRefusedWithTwo) {
  fs::create_directory(dir.path() / "empty");
  for (const std::string argument : {"empty", "missing", "empty extra"}) {
    const TevRun run = tev(argument, dir.path());
    EXPECT_EQ(run.exitCode, 2) << argument;
    EXPECT_EQ(run.out, "") << argument << ": the program must not start";
    EXPECT_NE(run.err.find("tev: "), std::string::npos) << argument;
  }
  const TevRun option = tev("--data", demo);
  EXPECT_EQ(option.exitCode, 2);
  EXPECT_EQ(option.err, "tev: unknown option --data; see --help\n");
}

TEST_F(CommandLine, TheGivenDirectoryOrElseTheDemoSetIsUsedAndNamed) {
  ASSERT_TRUE(fs::exists(demo / "tev.pdf"));
  // From a directory without data: the demo set beside the program.
  fs::create_directory(dir.path() / "elsewhere");
  TevRun run = tev("", dir.path() / "elsewhere");
  EXPECT_EQ(run.exitCode, 124);
  EXPECT_EQ(run.out, "\nTEV, version 2.00 with PC Speaker.\n");
  EXPECT_NE(run.err.find("tev: using the demo data set in " + fs::canonical(demo).string()), std::string::npos)
      << run.err;
  // A directory given by name.
  run = tev(quoted(demo), dir.path() / "elsewhere");
  EXPECT_EQ(run.exitCode, 124);
  EXPECT_NE(run.err.find("tev: using the data set in " + demo.string()), std::string::npos) << run.err;
  // The current directory when it holds a data set, even one of incident files alone.
  std::ofstream(dir.path() / "elsewhere" / "A24_01.DF") << "x";
  run = tev("", dir.path() / "elsewhere");
  EXPECT_NE(run.err.find("tev: using the data set in the current directory"), std::string::npos) << run.err;
}

}  // namespace
