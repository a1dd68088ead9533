// tevkit results: the results log read back, summed up, and written as xAPI statements.
#include "results/results_log.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string_view>
#include <vector>

#include "demo_data.h"
#include "support/temp_directory.h"

// Checks how a log of test results, one JSON record a line, is read, summed up and turned into
// xAPI statements. Most tests share one constant log that mixes good, foreign and damaged lines,
// and the counts, line numbers and indices they expect follow from it. Its attempts go from
// readResultsLog to summarise, summaryCsv or xapiStatements, while skipped lines are gathered in a
// Problems list. Later tests run the tool itself, measure its peak memory and give it inputs that
// are no ordinary log.
extern char** environ;

namespace {

using namespace tevkit;
using nlohmann::json;

// Puts the JSON together as text, so the strings must need no escaping. The counts and the
// percentage are taken as given and not checked against the questions.
std::string record(const std::string& trainee, const std::string& list, const char* status, int asked, int right,
                   double percent, const std::string& questions) {
  char text[64];
  // One decimal gives 33.3, where std::to_string would write 33.300000.
  std::snprintf(text, sizeof text, "%.1f", percent);
  return "{\"time\":\"2026-12-24T10:00:00Z\",\"trainee\":\"" + trainee + "\",\"list\":\"" + list + "\",\"status\":\"" +
         status + "\",\"exitCode\":10,\"asked\":" + std::to_string(asked) + ",\"right\":" + std::to_string(right) +
         ",\"percent\":" + text + ",\"questions\":[" + questions + "]}";
}

// A question whose answers are these verdicts.
std::string question(int number, const char* kind, std::initializer_list<bool> verdicts) {
  // The totals are counted from the verdicts, so {false, true} gives asked 2 and right 1. Each
  // answer given is "7", which the expected xAPI response relies on.
  std::string answers;
  int right = 0;
  for (const bool v : verdicts) {
    answers += std::string(answers.empty() ? "" : ",") + "{\"given\":\"7\",\"right\":" + (v ? "true" : "false") + "}";
    right += v;
  }
  return "{\"number\":" + std::to_string(number) + ",\"kind\":\"" + kind +
         "\",\"asked\":" + std::to_string(verdicts.size()) + ",\"right\":" + std::to_string(right) + ",\"answers\":[" +
         answers + "]}";
}

const std::string kLog =
    record("ivanov", "154_01.cdf", "completed", 3, 1, 33.3,
           question(101, "blank", {false, true}) + "," + question(102, "numeric", {false})) +
    "\n" + "a line of something else\n" +
    record("ivanov", "154_01.cdf", "completed", 2, 2, 100.0,
           question(101, "blank", {true}) + "," + question(102, "numeric", {true})) +
    "\n" + "{\"time\":\"2026-12-24T11:00:00Z\",\"trainee\":\"x\"}\n" + "\n" +
    record("petrov, p.", "154_01.cdf", "left", 1, 0, 0.0, question(102, "numeric", {false})) + "\n" +
    record("ivanov", "154_01.cdf", "completed", 2, 1, 50.0, question(104, "order", {false, true})) + "\n" +
    record("ivanov", "a24_01.cdf", "completed", 0, 0, 0.0, "") + "\n" +
    record("ivanov", "a24_01.cdf", "finished", 0, 0, 0.0, "") + "\n" +
    record("petrov, p.", "a24_01.cdf", "unasked", 0, 0, 0.0, "") + "\n";

std::vector<tevkit::results::Attempt> readLog(Problems& problems) {
  std::istringstream in(kLog);
  return tevkit::results::readResultsLog("results.jsonl", in, problems);
}

TEST(Results, ForeignAndDamagedLinesAreToldWithTheirNumberAndSkipped) {
  Problems problems;
  const auto attempts = readLog(problems);
  ASSERT_EQ(attempts.size(), 6u);
  EXPECT_EQ(attempts[1].line, 3);
  EXPECT_EQ(attempts[2].trainee, "petrov, p.");
  EXPECT_EQ(attempts[2].status, tevkit::results::Status::Left);
  EXPECT_EQ(attempts[5].status, tevkit::results::Status::Unasked);
  ASSERT_EQ(problems.count(), 3u);
  EXPECT_EQ(problems.list()[0].text(), "results.jsonl: line 2: not JSON; skipped");
  EXPECT_EQ(problems.list()[1].place, "line 4");
  EXPECT_EQ(problems.list()[2].place, "line 9");
}

TEST(Results, SummariesPerTraineeAndIncident) {
  Problems problems;
  const auto attempts = readLog(problems);
  // With true there is a row for each trainee and incident, with false one for each incident over
  // all trainees.
  const auto rows = tevkit::results::summarise(attempts, true);
  ASSERT_EQ(rows.size(), 4u);
  // Rows are ordered by trainee and then by incident, not as logged: petrov's 154_01 stands before
  // ivanov's a24_01 in the log but after it here.
  const tevkit::results::Summary& ivanov = rows[0];
  EXPECT_EQ(ivanov.trainee, "ivanov");
  EXPECT_EQ(ivanov.incident, "154_01");
  EXPECT_EQ(ivanov.attempts, 3);
  EXPECT_EQ(ivanov.completed, 3);
  EXPECT_EQ(ivanov.best, 100.0);
  EXPECT_EQ(ivanov.last, 50.0);
  // Pairs of question number and count of wrong answers. Each was answered wrongly once, and equal
  // counts are ordered by number.
  const std::vector<std::pair<int, int>> wrong = {{101, 1}, {102, 1}, {104, 1}};
  EXPECT_EQ(ivanov.mostOftenWrong, wrong);
  EXPECT_EQ(rows[1].incident, "a24_01");
  EXPECT_EQ(rows[2].trainee, "petrov, p.");
  EXPECT_EQ(rows[2].completed, 0);
  EXPECT_EQ(rows[3].attempts, 0) << "a test that asked nothing is no attempt at the score";
  EXPECT_EQ(rows[3].unasked, 1);

  const auto incidents = tevkit::results::summarise(attempts, false);
  ASSERT_EQ(incidents.size(), 2u);
  // Three attempts by ivanov and one by petrov.
  EXPECT_EQ(incidents[0].attempts, 4);
  EXPECT_EQ(incidents[1].attempts, 1);
  EXPECT_EQ(incidents[1].unasked, 1);
  // Question 102 went wrong once for ivanov and once for petrov, so its count of 2 puts it ahead
  // of 101.
  const std::vector<std::pair<int, int>> wrongOfAll = {{102, 2}, {101, 1}, {104, 1}};
  EXPECT_EQ(incidents[0].mostOftenWrong, wrongOfAll);

  // A name with a comma must be quoted or it would split into two columns. Best and last stay
  // empty where nothing was completed, although petrov's record holds 0.0; ivanov's completed
  // a24_01 does show 0.0.
  EXPECT_EQ(tevkit::results::summaryCsv(attempts),
            "trainee,incident,attempts,completed,unasked,best,last,most often wrong\n"
            "ivanov,154_01,3,3,0,100.0,50.0,\"101 (1), 102 (1), 104 (1)\"\n"
            "ivanov,a24_01,1,1,0,0.0,0.0,\n"
            "\"petrov, p.\",154_01,1,0,0,,,102 (1)\n"
            "\"petrov, p.\",a24_01,0,0,1,,,\n");
}

// Holds what is common to all statements, whatever their verb. A failed ASSERT leaves only this
// function, so the caller goes on to the next statement.
void expectStatement(const json& s) {
  ASSERT_TRUE(s.is_object());
  EXPECT_EQ(s["actor"]["objectType"], "Agent");
  EXPECT_TRUE(s["actor"]["name"].is_string());
  EXPECT_TRUE(s["actor"]["account"]["homePage"].get<std::string>().starts_with("http"));
  EXPECT_TRUE(s["actor"]["account"]["name"].is_string());
  EXPECT_TRUE(s["verb"]["id"].get<std::string>().starts_with("http://adlnet.gov/expapi/verbs/"));
  EXPECT_TRUE(s["verb"]["display"]["en-US"].is_string());
  EXPECT_EQ(s["object"]["objectType"], "Activity");
  EXPECT_TRUE(s["object"]["id"].get<std::string>().starts_with("http"));
  EXPECT_TRUE(s["timestamp"].is_string());
  EXPECT_TRUE(s["result"].is_object());
  if (s["result"].contains("score")) {
    const json& score = s["result"]["score"];
    // The limits must differ, so a score out of 0 questions could not pass; such a statement has
    // to go without one.
    EXPECT_LT(score["min"].get<double>(), score["max"].get<double>());
    EXPECT_GE(score["raw"].get<double>(), score["min"].get<double>());
    EXPECT_LE(score["raw"].get<double>(), score["max"].get<double>());
    EXPECT_GE(score["scaled"].get<double>(), 0.0);
    EXPECT_LE(score["scaled"].get<double>(), 1.0);
  }
}

TEST(Results, EveryAttemptBecomesXapiStatementsWithTheScore) {
  Problems problems;
  json statements = json::array();
  for (const tevkit::results::Attempt& a : readLog(problems))
    for (const json& s : tevkit::results::xapiStatements(a)) statements.push_back(s);
  // Per attempt one statement a question and one for the test: 3 + 3 + 2 + 2 + 1 + 1.
  ASSERT_EQ(statements.size(), 12u);
  for (const json& s : statements) expectStatement(s);
  const json& first = statements[0];
  EXPECT_EQ(first["verb"]["id"], "http://adlnet.gov/expapi/verbs/answered");
  EXPECT_EQ(first["object"]["id"], "http://tev.invalid/tests/154_01/questions/101");
  // One of the two answers was right, but the question counts as a success only if none was wrong.
  EXPECT_EQ(first["result"]["success"], false);
  // The two answers "7" are joined by [,], the separator xAPI uses between several responses.
  EXPECT_EQ(first["result"]["response"], "7[,]7");
  EXPECT_EQ(first["context"]["contextActivities"]["parent"][0]["id"], "http://tev.invalid/tests/154_01");
  // The first attempt has two questions, at indices 0 and 1, so the statement for its test is at
  // 2.
  const json& completed = statements[2];
  EXPECT_EQ(completed["verb"]["id"], "http://adlnet.gov/expapi/verbs/completed");
  // The scaled score is 1 / 3 from the counts; taken from the logged 33.3 percent it would be
  // 0.333.
  EXPECT_EQ(completed["result"]["score"],
            json::parse(R"({"raw": 1, "min": 0, "max": 3, "scaled": 0.3333333333333333})"));
  // The first two attempts fill indices 0 to 5, and petrov's question is at 6, so his test is at
  // 7.
  EXPECT_EQ(statements[7]["verb"]["id"], "http://adlnet.gov/expapi/verbs/terminated") << "petrov left the test";
  // The first four attempts give 3 + 3 + 2 + 2 = 10 statements, so index 10 is ivanov's a24_01,
  // completed with 0 questions asked.
  EXPECT_FALSE(statements[10]["result"].contains("score")) << "nothing answered, nothing to score";
  EXPECT_EQ(statements[11]["verb"]["id"], "http://adlnet.gov/expapi/verbs/attempted") << "a test that asked nothing";
  EXPECT_FALSE(statements[11]["result"].contains("score"));
}

TEST(Results, TheToolTellsSkippedLinesAndPrintsTheTables) {
  support::TempDirectory dir;
  dir.write("results.jsonl", kLog);
  std::string output;
  // Lines skipped are results not summed up: the tool says how many last, and fails.
  EXPECT_EQ(tevkittest::runTevkit("results " + (dir.path() / "results.jsonl").string(), &output), 1);
  EXPECT_NE(output.find("results.jsonl: line 2: not JSON; skipped"), std::string::npos) << output;
  // The count has to be the very end of the output, after the table, where a long log cannot
  // scroll it away. The blank line is among the 10.
  EXPECT_TRUE(output.ends_with("results.jsonl: 3 of 10 lines skipped\n")) << output;
  EXPECT_NE(
      output.find("ivanov               154_01            3         3       0  100.0   50.0  101 (1), 102 (1), 104 "
                  "(1)"),
      std::string::npos)
      << output;
  // The six Cyrillic letters take 12 bytes in UTF-8; padding by bytes would leave the column six
  // places short.
  dir.write("named.jsonl", record("Иванов", "154_01.cdf", "completed", 1, 1, 100.0, "") + "\n");
  EXPECT_EQ(tevkittest::runTevkit("results " + (dir.path() / "named.jsonl").string(), &output), 0);
  EXPECT_NE(output.find("Иванов               154_01            1         1       0  100.0  100.0  \n"),
            std::string::npos)
      << "columns kept for names in Cyrillic: " << output;
  EXPECT_EQ(tevkittest::runTevkit("results --xapi " + (dir.path() / "named.jsonl").string(), &output), 0);
  EXPECT_EQ(json::parse(output, nullptr, false).size(), 1u) << output;
  EXPECT_EQ(tevkittest::runTevkit("results --xapi " + (dir.path() / "results.jsonl").string(), &output), 1);
  // The output holds the statements followed by the messages. Cutting at the line break before the
  // first message leaves just the JSON to parse.
  const std::size_t told = output.find("results.jsonl: line 2");  // after the statements
  ASSERT_NE(told, std::string::npos) << output;
  EXPECT_EQ(json::parse(output.substr(0, output.rfind('\n', told)), nullptr, false).size(), 12u);
  dir.write("empty.jsonl", "");
  EXPECT_EQ(tevkittest::runTevkit("results --xapi " + (dir.path() / "empty.jsonl").string(), &output), 0);
  // An empty log must still give valid JSON, an empty array, and count as a success.
  EXPECT_EQ(json::parse(output, nullptr, false), json::array());
  EXPECT_EQ(tevkittest::runTevkit("results " + (dir.path() / "none.jsonl").string(), &output), 1);
  EXPECT_NE(output.find("there is no results log"), std::string::npos) << output;
}

// The peak resident memory of a run of the built tool in KiB, its output discarded.
long peakKiBOf(const std::vector<std::string>& arguments) {
  // The tool is started directly, because wait4 reports the memory of exactly the child it waits
  // for.
  std::vector<std::string> words = {(support::buildDirectory() / "tools" / "tevkit" / "tevkit").string()};
  words.insert(words.end(), arguments.begin(), arguments.end());
  // These pointers lead into the strings of words, which must not change until the child has been
  // started.
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  // Under the address sanitizer memory freed is used again at once, as it is without it.
  std::vector<std::string> variables;
  // An inherited ASAN_OPTIONS is left out here and added again below, so that the child gets the
  // variable once.
  for (char** v = environ; *v; ++v)
    if (!std::string_view(*v).starts_with("ASAN_OPTIONS=")) variables.emplace_back(*v);
  const char* asan = std::getenv("ASAN_OPTIONS");
  // Options already set are kept in front: "a=1" becomes "a=1:quarantine_size_mb=0".
  variables.push_back(std::string("ASAN_OPTIONS=") + (asan ? std::string(asan) + ":" : "") + "quarantine_size_mb=0");
  std::vector<char*> envp;
  for (std::string& v : variables) envp.push_back(v.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int started = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawn returns the error number itself, so anything but 0 means that there is no child to
  // wait for.
  if (started != 0) return -1;
  int status = 0;
  rusage usage{};
  // A run that failed may have stopped early, and its peak would say nothing about the whole log.
  if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  // Linux gives this value in KiB, the unit the caller compares in.
  return usage.ru_maxrss;
}

// The statements of a 200 MB log were all held in memory: 9 GB.
TEST(Results, XapiStatementsOfAnyLogTakeTheMemoryOfOneRecord) {
  support::TempDirectory dir;
  const std::string line = record("ivanov", "154_01.cdf", "completed", 3, 1, 33.3,
                                  question(101, "blank", {false, true}) + "," + question(102, "numeric", {false})) +
                           "\n";
  std::string small;
  while (small.size() < (2u << 20)) small += line;
  dir.write("small.jsonl", small);
  // Four times the same content, so the two runs differ in the length of the log and not in the
  // size of a record.
  dir.write("large.jsonl", small + small + small + small);
  const long smallPeak = peakKiBOf({"results", "--xapi", (dir.path() / "small.jsonl").string()});
  const long largePeak = peakKiBOf({"results", "--xapi", (dir.path() / "large.jsonl").string()});
  ASSERT_GT(smallPeak, 0);
  // The larger log is 6 MiB longer. At the ratio told above, 9 GB for 200 MB, holding all
  // statements would add about 270 MiB, far more than the 8 MiB allowed.
  EXPECT_LT(largePeak, smallPeak + 8 * 1024) << smallPeak << " KiB for 2 MiB of log, " << largePeak << " KiB for 8 MiB";
}

// Without these checks a pipe held the tool forever, a folder read as an empty log with
// success, and a line of zeros as long as the file was taken whole into memory.
TEST(Results, ALogThatIsNoRegularFileOrHoldsAHugeLineIsToldSo) {
  support::TempDirectory dir;
  std::string output;
  // Nothing ever writes to this pipe, so simply opening it for reading would block; the tool has
  // to look at the kind of file first.
  ASSERT_EQ(mkfifo((dir.path() / "pipe.jsonl").c_str(), 0600), 0);
  std::filesystem::create_directory(dir.path() / "folder.jsonl");
  for (const char* name : {"pipe.jsonl", "folder.jsonl"}) {
    EXPECT_EQ(tevkittest::runTevkit("results " + (dir.path() / name).string(), &output), 1) << name;
    EXPECT_NE(output.find("is not a regular file"), std::string::npos) << output;
  }
  const std::filesystem::path huge = dir.path() / "huge.jsonl";
  dir.write("huge.jsonl", "");
  // Growing the file fills it with zero bytes and no line break, which makes one line of 40 MiB,
  // well over the limit of 16 MiB.
  std::filesystem::resize_file(huge, 40u << 20);
  std::ofstream(huge, std::ios::app) << "\n" << record("ivanov", "154_01.cdf", "completed", 1, 1, 100.0, "") << "\n";
  Problems problems;
  std::ifstream in(huge, std::ios::binary);
  const auto attempts = tevkit::results::readResultsLog("huge.jsonl", in, problems);
  ASSERT_EQ(attempts.size(), 1u) << "the record after the huge line is read";
  // The skipped line still counts, so later line numbers stay those of the file.
  EXPECT_EQ(attempts[0].line, 2);
  ASSERT_EQ(problems.count(), 1u);
  EXPECT_EQ(problems.list()[0].text(), "huge.jsonl: line 1: longer than 16 MiB, as no record of a test is; skipped");
}

}  // namespace
