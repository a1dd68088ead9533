// The built test program on every case list of the demo data set, answered by a key script
// made from the question base: right and wrong answers, through to the result window.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>

#include <nlohmann/json.hpp>

#include "formats/case_list.h"
#include "formats/question_base.h"
#include "platform/text/cp866.h"
#include "quiz_fixture.h"
#include "support/png_reader.h"
#include "support/requirement.h"

namespace {

namespace fs = std::filesystem;
namespace questions = tevkit::questions;
using quiztest::textOn;

// The keys that answer a question, and what they count.
struct Answers {
  // Key names for TEV_KEYS, each followed by a space so that pieces can simply be joined.
  std::string keys;
  int asked = 0;
  int right = 0;

  // Each character becomes a key of its own: 12 gives "1 2 Enter ", and a minus sign is typed the
  // same way.
  void type(long number) {
    for (const char c : std::to_string(number)) keys += std::string(1, c) + " ";
    keys += "Enter ";
  }
};

// Answers every question right; with `wrongFirst`, each answer is first given wrong.
void answer(const questions::Question& q, bool wrongFirst, Answers& a) {
  namespace format = quiz::question_base_format;
  switch (q.kind) {
    case format::BlankQuestion:
      for (int b = 0; b < q.get("blankCount"); ++b) {
        if (wrongFirst) {
          // One more than the expected number is wrong for certain. The blank is then asked again,
          // so it counts twice in asked and once in right.
          a.type(q.get("expected", b) + 1);
          a.keys += "Space ";  // the key wait after the wrong verdict
          ++a.asked;
        }
        a.type(q.get("expected", b));
        ++a.asked, ++a.right;
      }
      break;
    case format::NumericQuestion: {
      double value = 0;
      // Copied out because the block is plain bytes, with no promise of alignment for a double.
      std::memcpy(&value, q.block.data() + format::numeric::rightValue.offset, sizeof value);
      char text[32];
      // Writes the value in its short form, so 2.5 is typed as "2 . 5 Enter". Unlike a blank, a
      // numeric question is not asked again, so a wrong answer adds to asked only.
      std::snprintf(text, sizeof text, "%.15g", wrongFirst ? value + 1 : value);
      for (const char* c = text; *c; ++c) a.keys += std::string(1, *c) + " ";
      a.keys += "Enter ";
      ++a.asked, a.right += wrongFirst ? 0 : 1;
      break;
    }
    case format::YesNoQuestion: {
      int statement = 0;
      // The statements follow the head lines, and only a line with a question mark takes an
      // answer. The statement index moves on after that check, so lines without one use up no
      // expected value.
      for (std::size_t i = static_cast<std::size_t>(q.get("headLines")); i < q.lines.size(); ++i) {
        if (q.lines[i].find('?') == std::string::npos) continue;
        // The second != flips the answer when it is to be wrong: expected yes with wrongFirst
        // gives no.
        const bool yes = (q.get("expected", statement++) != 0) != wrongFirst;
        a.keys += yes ? "Space Enter " : "Space Right Enter ";
        ++a.asked, a.right += wrongFirst ? 0 : 1;
      }
      break;
    }
    case format::OrderQuestion:
      for (int k = 0; k < q.get("itemCount"); ++k) {
        if (wrongFirst) {
          // One past the last item is wrong at every place in the order, whatever item is expected
          // there. The place is then asked again.
          a.type(q.get("itemCount") + 1);
          a.keys += "Space ";
          ++a.asked;
        }
        a.type(q.get("order", k));
        ++a.asked, ++a.right;
      }
      break;
  }
  // After the last question this same key leads on to the result window.
  a.keys += "Space ";  // on to the next question
}

struct ProgramRun {
  int exitCode = -1;
  std::string standardError;
};

// Works on a copy of the demo data, so the program runs in a scratch folder, while the questions
// are read from the built data and kept by number for making the key scripts.
class DemoRun : public ::testing::Test {
 protected:
  void SetUp() override {
    data_ = support::buildDirectory() / "demo" / "data";
    if (!fs::exists(data_ / "tevquiz.dat")) SKIP_UNLESS_ON_CI("the demo data set is not built: " + data_.string());
    fs::copy(data_, dir_.path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    const auto bytes = tevkit::readFile(data_ / "tevquiz.dat");
    // A fatal failure in SetUp keeps the test body from running with no questions.
    ASSERT_TRUE(bytes);
    tevkit::Problems problems;
    questions::QuestionBase base;
    ASSERT_TRUE(questions::readQuestionBase("tevquiz.dat", *bytes, base, problems));
    for (const questions::Question& q : base.questions) questions_.emplace(q.number, q);
  }

  // The paths and keys go to the shell in single quotes and the list name bare, so the former must
  // hold no single quote and the latter no space. The cd makes the bare file names and err.txt
  // refer to the scratch folder.
  ProgramRun run(const std::string& list, const std::string& keys) {
    const fs::path program = support::buildDirectory() / "apps" / "tevquiz";
    const std::string command = "cd '" + dir_.path().string() + "' && TEV_RESULTS='" + results_.string() +
                                "' TEV_HOST=headless TEV_KEYS='" + keys + "' '" + program.string() + "' tevquiz.dat " +
                                list + " 2>err.txt";
    const int status = std::system(command.c_str());
    ProgramRun result;
    // When a signal ends the shell, exitCode stays -1, which no expectation accepts.
    if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    std::FILE* err = std::fopen((dir_.path() / "err.txt").c_str(), "r");
    // If err.txt can't be opened the loop ends at once and the text stays empty.
    for (int c; err && (c = std::fgetc(err)) != EOF;) result.standardError += static_cast<char>(c);
    if (err) std::fclose(err);
    return result;
  }

  void TearDown() override {
    std::error_code error;
    // The results folder lies outside dir_, so it is removed separately. The error code overload
    // keeps a missing folder from throwing.
    fs::remove_all(results_, error);
  }

  fs::path data_;
  // Must stay declared before results_, whose initialiser reads its path.
  support::TempDirectory dir_;
  // Beside the data directory, which is never written.
  const fs::path results_ = dir_.path().string() + ".results";
  std::map<int, questions::Question> questions_;
};

TEST_F(DemoRun, EveryCaseListRunsToItsResultWithThePercentageTheAnswersGive) {
  int lists = 0;
  for (const auto& entry : fs::directory_iterator(data_)) {
    if (entry.path().extension() != ".cdf") continue;
    ++lists;
    const std::string list = entry.path().filename().string();
    const auto bytes = tevkit::readFile(entry.path());
    ASSERT_TRUE(bytes);
    tevkit::Problems problems;
    tevkit::cases::CaseList cases;
    ASSERT_TRUE(tevkit::cases::readCaseList(list, *bytes, cases, problems));
    Answers answers;
    for (std::size_t i = 0; i < cases.numbers.size(); ++i) {
      ASSERT_TRUE(questions_.count(cases.numbers[i])) << list << ": question " << cases.numbers[i];
      // Every second question is answered wrong first, starting with the second, so both counts
      // are put to the test.
      answer(questions_.at(cases.numbers[i]), i % 2 == 1, answers);
    }
    ASSERT_GT(answers.right, 0);
    ASSERT_LT(answers.right, answers.asked) << list << ": some answers are wrong";
    // The picture has to be taken before the final Space, which closes the result window.
    const ProgramRun result = run(list, answers.keys + "shot:result.png Space");
    EXPECT_EQ(result.exitCode, 10) << list << ": " << result.standardError;

    const auto shot = support::readScreenshot((dir_.path() / "result.png").string());
    ASSERT_TRUE(shot) << list;
    // The screenshot counts rows from the top and textOn from the bottom, so y 0 is row 349.
    const auto pixelAt = [&](int x, int y) { return shot->at(x, 349 - y); };
    char line[80];
    std::snprintf(line, sizeof line, text::cp866(u8"  Задано вопросов:        %d"), answers.asked);
    EXPECT_TRUE(textOn(pixelAt, 200, 182, line, 0)) << list;
    std::snprintf(line, sizeof line, text::cp866(u8"  Верных ответов:         %d"), answers.right);
    EXPECT_TRUE(textOn(pixelAt, 200, 168, line, 0)) << list;
    std::snprintf(line, sizeof line, text::cp866(u8"  Процент верных ответов: %#.1f%%"),
                  100.0 * answers.right / answers.asked);
    EXPECT_TRUE(textOn(pixelAt, 200, 154, line, 0)) << list << ": " << line;
    // Removed so that a later list can't pass on the picture of an earlier one.
    fs::remove(dir_.path() / "result.png");

    // The results log holds what the window showed.
    std::ifstream log(results_ / "results.jsonl");
    std::string last;
    // The lists share one results folder and the log grows by appending, so the last line belongs
    // to the run just made.
    for (std::string line; std::getline(log, line);) last = line;
    // With exceptions off, a broken line gives a discarded value, which fails the object check
    // below instead of throwing.
    const nlohmann::json record = nlohmann::json::parse(last, nullptr, false);
    ASSERT_TRUE(record.is_object()) << list << ": " << last;
    EXPECT_EQ(record["list"], list);
    EXPECT_EQ(record["status"], "completed") << list;
    EXPECT_EQ(record["asked"], answers.asked) << list;
    EXPECT_EQ(record["right"], answers.right) << list;
    char percent[16];
    std::snprintf(percent, sizeof percent, "%#.1f", 100.0 * answers.right / answers.asked);
    // Compared as text, so the log must hold the rounded number, such as 66.7, and not the full
    // quotient.
    EXPECT_EQ(record["percent"].dump(), percent) << list;
  }
  // Guards against a loop that found no lists. A case list added to the demo data changes this
  // number.
  EXPECT_EQ(lists, 5);
}

}  // namespace
