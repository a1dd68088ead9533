#include "platform/results/results_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "support/temp_directory.h"

namespace {

TEST(ResultsLog, TheFolderComesFromTheEnvironmentInItsOrder) {
  const char* saved[] = {"TEV_RESULTS", "XDG_DATA_HOME", "HOME"};
  std::string values[3];
  for (int i = 0; i < 3; ++i)
    if (const char* v = std::getenv(saved[i])) values[i] = v;
  setenv("TEV_RESULTS", "/r", 1);
  setenv("XDG_DATA_HOME", "/x", 1);
  setenv("HOME", "/h", 1);
  EXPECT_EQ(results::logPath(), "/r/results.jsonl");
  setenv("TEV_RESULTS", "", 1);
  EXPECT_EQ(results::logPath(), "/x/tev/results.jsonl");
  setenv("XDG_DATA_HOME", "relative", 1);
  EXPECT_EQ(results::logPath(), "/h/.local/share/tev/results.jsonl");
  unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(results::logPath(), "/h/.local/share/tev/results.jsonl");
  unsetenv("HOME");
  EXPECT_FALSE(results::logPath());
  for (int i = 0; i < 3; ++i)
    if (values[i].empty())
      unsetenv(saved[i]);
    else
      setenv(saved[i], values[i].c_str(), 1);
}

TEST(ResultsLog, TextsBecomeValidJsonStrings) {
  const std::pair<std::string, std::string> cases[] = {
      {"plain", "\"plain\""},
      {"a\"b\\c", "\"a\\\"b\\\\c\""},
      {"line\nfeed\x01", "\"line\\u000afeed\\u0001\""},
      {"Иванов", "\"Иванов\""},
      {"bad\xFF\xC3", "\"bad\\ufffd\\ufffd\""},
  };
  for (const auto& [text, json] : cases) {
    EXPECT_EQ(results::jsonString(text), json);
    EXPECT_FALSE(nlohmann::json::parse(json, nullptr, false).is_discarded()) << json;
  }
}

TEST(ResultsLog, RecordsOfProgramsWritingAtOnceNeverInterleave) {
  support::TempDirectory dir;
  const char* before = std::getenv("TEV_RESULTS");
  const std::string previous = before ? before : "";
  setenv("TEV_RESULTS", dir.path().c_str(), 1);
  constexpr int kWriters = 4, kRecords = 200;
  pid_t writers[kWriters];
  for (int w = 0; w < kWriters; ++w) {
    writers[w] = fork();
    if (writers[w] == 0) {
      // A long record, so that a write in parts would show.
      const std::string record =
          "{\"writer\":" + std::to_string(w) + ",\"fill\":\"" + std::string(3000, 'a' + w) + "\"}";
      for (int i = 0; i < kRecords; ++i) results::appendRecord(record);
      _exit(0);
    }
  }
  for (const pid_t writer : writers) waitpid(writer, nullptr, 0);
  std::ifstream log(dir.path() / "results.jsonl");
  int lines = 0;
  for (std::string line; std::getline(log, line); ++lines) {
    const auto record = nlohmann::json::parse(line, nullptr, false);
    ASSERT_TRUE(record.is_object()) << "line " << lines + 1;
    ASSERT_EQ(record["fill"].get<std::string>(),
              std::string(3000, static_cast<char>('a' + record["writer"].get<int>())));
  }
  EXPECT_EQ(lines, kWriters * kRecords);
  setenv("TEV_RESULTS", previous.c_str(), 1);
}

// A pipe named like the log, with a reader and without: opening it to write waited for a
// reader for ever. Neither is written, and the run goes on.
TEST(ResultsLog, OnlyARegularFileIsWritten) {
  support::TempDirectory dir;
  const char* before = std::getenv("TEV_RESULTS");
  const std::string previous = before ? before : "";
  setenv("TEV_RESULTS", dir.path().c_str(), 1);
  const auto log = dir.path() / "results.jsonl";
  ASSERT_EQ(mkfifo(log.c_str(), 0600), 0);
  EXPECT_FALSE(results::appendRecord("{}")) << "no reader";
  const int reader = open(log.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  EXPECT_FALSE(results::appendRecord("{}")) << "a reader";
  char byte;
  EXPECT_LE(read(reader, &byte, 1), 0) << "nothing went into the pipe";
  close(reader);
  setenv("TEV_RESULTS", previous.c_str(), 1);
}

}  // namespace
