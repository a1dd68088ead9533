#include "platform/results/results_log.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "support/temp_directory.h"

namespace {

namespace fs = std::filesystem;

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
      // Overlong forms, surrogates and values past U+10FFFF are no characters: each byte
      // that cannot belong to a well-formed sequence is replaced.
      {"\xC0\xAF/\xE0\x80\xAF", "\"\\ufffd\\ufffd/\\ufffd\\ufffd\\ufffd\""},
      {"\xED\xA0\x80\xED\xBF\xBF", "\"\\ufffd\\ufffd\\ufffd\\ufffd\\ufffd\\ufffd\""},
      {"\xF4\x90\x80\x80\xF5\x80", "\"\\ufffd\\ufffd\\ufffd\\ufffd\\ufffd\\ufffd\""},
      {"\xE2\x82x\xF0\x9F\x98", "\"\\ufffdx\\ufffd\""},
      {"\xF0\x9F\x98\x80 \xED\x9F\xBF \xF4\x8F\xBF\xBF", "\"\xF0\x9F\x98\x80 \xED\x9F\xBF \xF4\x8F\xBF\xBF\""},
  };
  for (const auto& [text, json] : cases) {
    EXPECT_EQ(results::jsonString(text), json);
    EXPECT_FALSE(nlohmann::json::parse(json, nullptr, false).is_discarded()) << json;
  }
}

// A run in its data directory, with the log in a folder beside it.
class ResultsLogTest : public testing::Test {
 protected:
  void SetUp() override {
    if (const char* before = std::getenv("TEV_RESULTS")) previous_ = before;
    fs::create_directory(data_);
    fs::current_path(data_);
    setenv("TEV_RESULTS", folder_.c_str(), 1);
    results::resetState();
  }
  void TearDown() override {
    if (previous_)
      setenv("TEV_RESULTS", previous_->c_str(), 1);
    else
      unsetenv("TEV_RESULTS");
  }
  std::vector<std::string> lines() const {
    std::ifstream in(log_);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
  }
  // What appending the record tells on standard error.
  std::string toldAppending(std::string_view record, bool expected) {
    results::resetState();
    testing::internal::CaptureStderr();
    EXPECT_EQ(results::appendRecord(record), expected) << record;
    return testing::internal::GetCapturedStderr();
  }

  support::TempDirectory dir_;
  const fs::path data_ = dir_.path() / "data";
  const fs::path folder_ = dir_.path() / "log";
  const fs::path log_ = folder_ / "results.jsonl";
  std::optional<std::string> previous_;
};

TEST_F(ResultsLogTest, RecordsOfProgramsWritingAtOnceNeverInterleave) {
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
  const auto written = lines();
  for (std::size_t i = 0; i < written.size(); ++i) {
    const auto record = nlohmann::json::parse(written[i], nullptr, false);
    ASSERT_TRUE(record.is_object()) << "line " << i + 1;
    ASSERT_EQ(record["fill"].get<std::string>(),
              std::string(3000, static_cast<char>('a' + record["writer"].get<int>())));
  }
  EXPECT_EQ(written.size(), static_cast<std::size_t>(kWriters * kRecords));
}

// A write cut short by a full disk left a fragment that the next record was glued to, and
// both were lost; so was a record after the fragment of a writer killed in its write.
TEST_F(ResultsLogTest, ARecordIsWholeOrAbsent) {
  ASSERT_TRUE(results::appendRecord("{\"first\":1}"));
  const auto before = fs::file_size(log_);
  const pid_t writer = fork();
  if (writer == 0) {
    // The disk full 10 bytes on.
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{before + 10, before + 10};
    setrlimit(RLIMIT_FSIZE, &limit);
    _exit(results::appendRecord("{\"cut\":\"" + std::string(100, 'c') + "\"}") ? 1 : 0);
  }
  int status = -1;
  waitpid(writer, &status, 0);
  EXPECT_EQ(status, 0) << "a record written in part is told as not written";
  EXPECT_EQ(fs::file_size(log_), before) << "and taken back";

  std::ofstream(log_, std::ios::app) << "{\"killed\":";
  ASSERT_TRUE(results::appendRecord("{\"second\":2}"));
  EXPECT_EQ(lines(), (std::vector<std::string>{"{\"first\":1}", "{\"killed\":", "{\"second\":2}"}));
}

// A link planted in a shared folder led a trainee's record into another user's file.
TEST_F(ResultsLogTest, NoLinkIsFollowedAndNoOtherUsersLogWritten) {
  fs::create_directory(folder_);
  const fs::path other = dir_.path() / "someone else's file";
  std::ofstream(other) << "theirs\n";
  fs::create_symlink(other, log_);
  EXPECT_NE(toldAppending("{}", false).find("a symbolic link, not followed"), std::string::npos);
  fs::remove(log_);
  EXPECT_EQ(fs::file_size(other), 7u);
  if (geteuid() != 0) return;  // only the superuser can give a file away
  std::ofstream(log_) << "{}\n";
  ASSERT_EQ(chown(log_.c_str(), 4242, 4242), 0);
  EXPECT_NE(toldAppending("{}", false).find("owned by another user"), std::string::npos);
  EXPECT_EQ(fs::file_size(log_), 3u);
}

// A relative or misdirected folder put the log inside the data directory, and a folder that
// could not be made was told as "No such file or directory".
TEST_F(ResultsLogTest, TheDataDirectoryIsNeverWrittenAndAFolderThatCannotBeMadeIsToldWhy) {
  for (const fs::path& inside : {data_ / "results", data_, fs::path("results")}) {
    setenv("TEV_RESULTS", inside.c_str(), 1);
    EXPECT_NE(toldAppending("{}", false).find("is inside the data directory"), std::string::npos) << inside;
  }
  EXPECT_TRUE(fs::is_empty(data_));
  std::ofstream(dir_.path() / "a file") << "";
  setenv("TEV_RESULTS", (dir_.path() / "a file" / "log").c_str(), 1);
  EXPECT_NE(toldAppending("{}", false).find(": the folder cannot be made: Not a directory"), std::string::npos);
}

// A pipe named like the log, with a reader and without: opening it to write waited for a
// reader for ever. Neither is written, and the run goes on.
TEST_F(ResultsLogTest, OnlyARegularFileIsWritten) {
  fs::create_directory(folder_);
  ASSERT_EQ(mkfifo(log_.c_str(), 0600), 0);
  EXPECT_FALSE(results::appendRecord("{}")) << "no reader";
  const int reader = open(log_.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  EXPECT_FALSE(results::appendRecord("{}")) << "a reader";
  char byte;
  EXPECT_LE(read(reader, &byte, 1), 0) << "nothing went into the pipe";
  close(reader);
}

}  // namespace
