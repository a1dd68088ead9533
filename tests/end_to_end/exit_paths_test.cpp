// Every way out of both programs leaves no file behind, in the data directory or in the
// temporary folders a run may use, and every data file as it was.
#include <signal.h>

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "data_set.h"
#include "program_process.h"
#include "support/requirement.h"
#include "support/temp_directory.h"
#include "window_session.h"

namespace {

namespace fs = std::filesystem;

// The keys that bring tev from its start to the Mi-8's incident, fourth in the list, replayed.
#define TO_THE_MI8 "Space Enter PgDn Up Enter "

struct HeadlessExit {
  const char* way;
  const char* program;  // "tev", "tevquiz", or "lone tev", a copy of tev without tevquiz beside it
  std::vector<std::string> arguments;
  const char* keys;
  int exitCode;
};

const HeadlessExit kHeadlessExits[] = {
    {"\"Выход\" confirmed", "tev", {}, "Space Left Enter Д", 0},
    {"Esc in the incident list, confirmed", "tev", {}, "Space Enter Esc Д", 0},
    {"D in the replay, confirmed", "tev", {}, TO_THE_MI8 "wait:500 D Д", 0},
    {"the test left with \"Выход в DOS\", then tev's own exit",
     "tev",
     {},
     TO_THE_MI8 "wait:500 R 1 0 Enter 6 0 Enter Esc wait:500 D Д",
     0},
    {"the test program not found", "lone tev", {}, TO_THE_MI8 "wait:500 R", 11},
    {"the script used up in the settings box", "tev", {}, TO_THE_MI8 "wait:500 F9", 124},
    {"the script used up in the text data pages", "tev", {}, TO_THE_MI8 "wait:500 F2 PgDn", 124},
    {"the script used up in the test, while the child runs", "tev", {}, TO_THE_MI8 "wait:500 R 1", 124},
    {"tevquiz: Esc, \"Выход в DOS\"", "tevquiz", {"tevquiz.dat", "mi8_01.cdf"}, "1 0 Enter 6 0 Enter Esc", 0},
    {"tevquiz: F3, \"Выход в TEV\"", "tevquiz", {"tevquiz.dat", "mi8_01.cdf"}, "1 0 Enter 6 0 Enter F3", 10},
    {"tevquiz: the end of the test",
     "tevquiz",
     {"tevquiz.dat", "y42_01.cdf"},
     "2 0 0 Enter Space Space Enter Space Right Enter Space 2 Enter Space Space",
     10},
    {"tevquiz: the menu's \"Выход в DOS\"",
     "tevquiz",
     {"tevquiz.dat", "mi8_01.cdf"},
     "1 0 Enter 6 0 Enter F10 Enter Down Down Enter",
     0},
    {"tevquiz: the script used up in its menu",
     "tevquiz",
     {"tevquiz.dat", "mi8_01.cdf"},
     "1 0 Enter 6 0 Enter F10 Enter",
     124},
    {"tevquiz: a case list that cannot be opened", "tevquiz", {"tevquiz.dat", "none.cdf"}, "", 1},
};

// Whether no test program runs in the folder any more, once that is so; false when one
// still does when patience runs out.
bool testProgramEndedIn(const fs::path& folder) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(e2e::kPatienceMs);
  for (;;) {
    bool running = false;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator("/proc", error)) {
      const std::string pid = entry.path().filename().string();
      if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
      std::error_code gone;
      running = running || (fs::read_symlink(entry.path() / "exe", gone).filename() == "tevquiz" &&
                            fs::read_symlink(entry.path() / "cwd", gone) == folder);
    }
    if (!running) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

class ExitPathsTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!e2e::copyDemoData(data_)) SKIP_UNLESS_ON_CI("the demo data set is not built");
    fs::create_directories(lone_);
    fs::copy_file(support::buildDirectory() / "apps" / "tev", lone_ / "tev");
    // A data set whose incident list is empty: Enter on it opens a file that is not there.
    fs::create_directories(bare_);
    fs::copy_file(data_ / "tev.pdf", bare_ / "tev.pdf");
    for (const fs::path& folder : {tmp_, runtime_}) fs::create_directories(folder);
    // Programs of the test program's names planted in the data set, which is only data.
    for (const char* name : {"tevquiz", "TEVQUIZ.EXE"}) {
      std::ofstream(data_ / name) << "#!/bin/sh\ntouch '" << planted_.string() << "'\n";
      fs::permissions(data_ / name, fs::perms::owner_all);
    }
    fs::current_path(data_);
    before_ = e2e::entriesOf(data_);
    bareBefore_ = e2e::entriesOf(bare_);
  }

  // The environment of a run: its temporary folders, where a scratch folder would go, are the test's.
  std::vector<std::string> environment() const {
    return {"TMPDIR=" + tmp_.string(), "XDG_RUNTIME_DIR=" + runtime_.string(), "TEV_RESULTS=" + results_.string()};
  }

  // The last record of the results log; null when there is none.
  nlohmann::json lastRecord() const {
    std::ifstream log(results_ / "results.jsonl");
    std::string line, last;
    while (std::getline(log, line)) last = line;
    return last.empty() ? nlohmann::json() : nlohmann::json::parse(last, nullptr, false);
  }

  std::string programPath(const std::string& name) const {
    if (name == "lone tev") return (lone_ / "tev").string();
    return (support::buildDirectory() / "apps" / name).string();
  }

  // Nothing left anywhere, every data file unchanged.
  void expectNothingLeft(const std::string& way) {
    SCOPED_TRACE(way);
    EXPECT_EQ(e2e::added(before_, e2e::entriesOf(data_)), "") << "left in the data directory";
    EXPECT_TRUE(e2e::entriesOf(data_) == before_) << "a data file changed";
    EXPECT_TRUE(e2e::entriesOf(bare_) == bareBefore_) << "the bare data set changed";
    EXPECT_EQ(e2e::added({}, e2e::entriesOf(tmp_)), "") << "left in TMPDIR";
    // The sound server's client keeps its own folder there, for every program of the user.
    EXPECT_EQ(e2e::added({{"pulse", "<dir>"}}, e2e::entriesOf(runtime_)), "") << "left in XDG_RUNTIME_DIR";
  }

  // Whether a file of the name, in any case as DOS names go, lies in the data directory or in
  // the run's temporary folders.
  bool lying(const std::string& name) const {
    const auto lower = [](std::string text) {
      for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      return text;
    };
    for (const fs::path& folder : {data_, tmp_, runtime_})
      for (const auto& [entry, bytes] : e2e::entriesOf(folder))
        if (lower(fs::path(entry).filename().string()) == lower(name)) return true;
    return false;
  }

  support::TempDirectory dir_;
  const fs::path data_ = dir_.path() / "data";
  const fs::path bare_ = dir_.path() / "bare";
  const fs::path lone_ = dir_.path() / "lone";
  const fs::path tmp_ = dir_.path() / "tmp";
  const fs::path runtime_ = dir_.path() / "runtime";
  const fs::path planted_ = dir_.path() / "planted program ran";
  const fs::path results_ = dir_.path() / "results";
  std::map<std::string, std::string> before_, bareBefore_;
};

TEST_F(ExitPathsTest, EveryWayOutLeavesNothingBehind) {
  for (const HeadlessExit& exit : kHeadlessExits) {
    std::vector<std::string> argv = {programPath(exit.program)};
    argv.insert(argv.end(), exit.arguments.begin(), exit.arguments.end());
    std::vector<std::string> env = environment();
    env.push_back("TEV_HOST=headless");
    env.push_back(std::string("TEV_KEYS=") + exit.keys);
    support::ProgramProcess run(argv, env);
    EXPECT_EQ(run.waitForExit(e2e::kPatienceMs), exit.exitCode) << exit.way;
    expectNothingLeft(exit.way);
  }
  EXPECT_FALSE(fs::exists(planted_)) << "a program of the data set was run";

  {
    std::vector<std::string> env = environment();
    env.push_back("TEV_HOST=headless");
    env.push_back("TEV_KEYS=Space Enter Enter");
    support::ProgramProcess run({programPath("tev"), bare_.string()}, env);
    EXPECT_NE(run.readAll(e2e::kPatienceMs).find(reinterpret_cast<const char*>(u8"Ошибка открытия файла")),
              std::string::npos);
    EXPECT_EQ(run.waitForExit(e2e::kPatienceMs), 0) << "an incident file that cannot be opened";
    expectNothingLeft("an incident file that cannot be opened");
  }

  {
    // tev's output read by nobody: the run goes on to the end of its script.
    std::vector<std::string> env = environment();
    env.push_back("TEV_HOST=headless");
    env.push_back("TEV_KEYS=Space Enter");
    support::ProgramProcess run({"bash", "-c", "set -o pipefail; \"$0\" | true", programPath("tev")}, env);
    EXPECT_EQ(run.waitForExit(e2e::kPatienceMs), 124) << "output read by nobody";
    expectNothingLeft("output read by nobody");
  }

  if (!e2e::WindowSession::toolsInstalled()) SKIP_UNLESS_ON_CI("Xvfb, xdotool or setxkbmap is not installed");
  // Ends from outside while a snapshot lies on disk: the settings box is open, or the test
  // runs in the child over the saved pages. Each ends through the teardown: a closed window
  // as the user's own end, a signal with 128 + its number, a lost display or a window
  // destroyed from outside with 1.
  struct WindowExit {
    const char* way;
    const char* key;  // the overlay opened in the replay
    const char* snapshot;
    std::function<void(e2e::WindowSession&)> end;
    int exitCode;
  };
  const auto signal = [](int number) {
    return [number](e2e::WindowSession& s) { EXPECT_EQ(kill(s.program().pid(), number), 0); };
  };
  const auto close = [](e2e::WindowSession& s) { EXPECT_TRUE(s.display().closeWindow(s.window())); };
  const auto lose = [](e2e::WindowSession& s) { EXPECT_TRUE(s.display().killWindow(s.window())); };
  const auto destroy = [](e2e::WindowSession& s) { EXPECT_TRUE(s.display().destroyWindow(s.window())); };
  const WindowExit windowExits[] = {
      {"the window closed in the settings box", "F9", "t1mp121.t21", close, 0},
      {"the window closed while the test runs", "r", "P1$$.tmp", close, 0},
      {"SIGINT in the settings box", "F9", "t1mp121.t21", signal(SIGINT), 130},
      {"SIGTERM in the settings box", "F9", "t1mp121.t21", signal(SIGTERM), 143},
      {"SIGHUP in the settings box", "F9", "t1mp121.t21", signal(SIGHUP), 129},
      {"SIGTERM while the test runs", "r", "P1$$.tmp", signal(SIGTERM), 143},
      {"the display lost in the settings box", "F9", "t1mp121.t21", lose, 1},
      {"the window destroyed from outside in the settings box", "F9", "t1mp121.t21", destroy, 1},
      {"the display lost while the test runs", "r", "P1$$.tmp", lose, 1},
      {"the window destroyed from outside while the test runs", "r", "P1$$.tmp", destroy, 1},
  };
  for (const WindowExit& exit : windowExits) {
    SCOPED_TRACE(exit.way);
    e2e::WindowSession session;
    ASSERT_TRUE(session.displayRunning());
    ASSERT_TRUE(session.start({programPath("tev")}, environment()));
    e2e::openTheMi8Replay(session);
    ASSERT_FALSE(HasFatalFailure());
    const e2e::Screen& overlay = std::string(exit.key) == "F9" ? e2e::screens::settingsBox : e2e::screens::testQuestion;
    ASSERT_TRUE(session.step({exit.key}, overlay));
    EXPECT_TRUE(lying(exit.snapshot)) << exit.snapshot << " while it is shown";
    exit.end(session);
    const auto code = session.program().waitForExit(e2e::kPatienceMs);
    ASSERT_TRUE(code.has_value()) << "the run ends";
    EXPECT_EQ(code, exit.exitCode);
    EXPECT_TRUE(testProgramEndedIn(data_)) << "the test program runs on";
    expectNothingLeft(exit.way);
    if (std::string(exit.key) == "r") {
      // A display lost was logged with exit code 0, though tev ended with 1.
      const nlohmann::json record = lastRecord();
      EXPECT_EQ(record.value("status", ""), "left");
      EXPECT_EQ(record.value("exitCode", -1), exit.exitCode);
    }
  }
}

// Killed during the test, tev left its test program running on unseen.
TEST_F(ExitPathsTest, ATestProgramWhoseParentIsKilledEndsItselfAndLogsTheTestAsLeft) {
  if (!e2e::WindowSession::toolsInstalled()) SKIP_UNLESS_ON_CI("Xvfb, xdotool or setxkbmap is not installed");
  e2e::WindowSession session;
  ASSERT_TRUE(session.displayRunning());
  ASSERT_TRUE(session.start({programPath("tev")}, environment()));
  e2e::openTheMi8Replay(session);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(session.step({"r"}, e2e::screens::testQuestion));
  // Both blanks answered, then the test's menu open over its own snapshot.
  ASSERT_TRUE(session.step({"1", "0", "Return", "6", "0", "Return", "F10", "Return"},
                           e2e::showing({{9, 50, 15}, {100, 80, 15}})));
  EXPECT_TRUE(lying("menu.tmp"));
  ASSERT_EQ(kill(session.program().pid(), SIGKILL), 0);
  session.program().waitForExit(e2e::kPatienceMs);
  EXPECT_TRUE(testProgramEndedIn(data_)) << "the test program runs on";
  EXPECT_FALSE(lying("menu.tmp")) << "the test program's scratch folder is left";
  const nlohmann::json record = lastRecord();
  EXPECT_EQ(record.value("status", ""), "left");
  EXPECT_EQ(record.value("exitCode", -1), 128 + SIGHUP);
}

// A screenshot or sound file that could not be written came out empty, without a word, and
// the run ended as if all were well.
TEST_F(ExitPathsTest, OutputsThatCannotBeWrittenAreToldAndEndTheRunWithAFailure) {
  std::ofstream(dir_.path() / "end.png") << "the previous screenshot";
  std::ofstream(dir_.path() / "sound.wav") << "the previous sound";
  struct Case {
    const char* way;
    const char* shell;  // before the program
    std::vector<std::string> env;
    std::vector<std::string> told;
  };
  const std::string png = (dir_.path() / "end.png").string(), wav = (dir_.path() / "sound.wav").string();
  const std::string nowhere = (dir_.path() / "none" / "end.png").string();
  const Case cases[] = {
      {"a full device",
       "",
       {"TEV_SCREENSHOT=/dev/full", "TEV_AUDIO_OUT=/dev/full"},
       {"cannot write the screenshot /dev/full: No space left on device",
        "cannot write the sound file /dev/full: No space left on device"}},
      // Room for the machine's memory and the screenshot, not for the seconds of sound.
      {"a full disk",
       "ulimit -f 1024; trap '' XFSZ; ",
       {"TEV_AUDIO_OUT=" + wav},
       {"cannot write the sound file " + wav + ": File too large"}},
      {"a folder that is not there",
       "",
       {"TEV_SCREENSHOT=" + nowhere},
       {"cannot write the screenshot " + nowhere + ": No such file or directory"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.way);
    std::vector<std::string> env = environment();
    env.insert(env.end(), {"TEV_HOST=headless", "TEV_KEYS=" TO_THE_MI8 "wait:9000 D Д"});
    env.insert(env.end(), c.env.begin(), c.env.end());
    support::ProgramProcess run({"bash", "-c", std::string(c.shell) + "exec \"$0\" 2>&1", programPath("tev")}, env);
    const std::string output = run.readAll(e2e::kPatienceMs);
    for (const std::string& line : c.told) EXPECT_NE(output.find(line + "\n"), std::string::npos) << output;
    EXPECT_EQ(run.waitForExit(e2e::kPatienceMs), 74);
  }
  EXPECT_TRUE(fs::is_character_file("/dev/full"));
  EXPECT_EQ(e2e::entriesOf(dir_.path())["end.png"], "the previous screenshot");
  EXPECT_EQ(e2e::entriesOf(dir_.path())["sound.wav"], "the previous sound");
  expectNothingLeft("outputs that cannot be written");
}

// With tev DIR, relative outputs were looked for in the data directory ("cannot write the
// screenshot"), and a relative TEV_RESULTS or HOME put the results log into it.
TEST_F(ExitPathsTest, RelativePathsLeadFromWhereTheProgramWasStarted) {
  const fs::path start = dir_.path() / "start";
  fs::create_directories(start);
  fs::current_path(start);
  struct Run {
    const char* log;  // TEV_RESULTS=results, else HOME=home
    fs::path written;
  };
  for (const Run& r : {Run{"TEV_RESULTS=results", start / "results" / "results.jsonl"},
                       Run{"HOME=home", start / "home" / ".local" / "share" / "tev" / "results.jsonl"}}) {
    SCOPED_TRACE(r.log);
    std::vector<std::string> env = {"TEV_HOST=headless",
                                    "TEV_KEYS=" TO_THE_MI8 "wait:500 R 1 0 Enter 6 0 Enter Esc wait:500 D Д",
                                    "TEV_SCREENSHOT=end.png",
                                    "TEV_AUDIO_OUT=sound.wav",
                                    r.log,
                                    "TMPDIR=" + tmp_.string(),
                                    "XDG_RUNTIME_DIR=" + runtime_.string()};
    support::ProgramProcess run({programPath("tev"), data_.string()}, env, {"TEV_RESULTS", "XDG_DATA_HOME"});
    EXPECT_EQ(run.waitForExit(e2e::kPatienceMs), 0);
    EXPECT_TRUE(fs::exists(start / "end.png"));
    EXPECT_TRUE(fs::exists(start / "sound.wav"));
    EXPECT_TRUE(fs::exists(r.written));
    expectNothingLeft(r.log);
    for (const char* name : {"end.png", "sound.wav"}) fs::remove(start / name);
  }
}

}  // namespace
