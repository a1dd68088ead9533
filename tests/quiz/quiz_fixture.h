#pragma once
// Question bases and case lists made in the test, the test program run on them inside the
// test on a headless machine, and checks of its screen in its own coordinates (y upwards).

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "quiz/question_base_format.h"
#include "support/headless_machine.h"
#include "support/temp_directory.h"

namespace quiztest {

namespace format = quiz::question_base_format;
using Bytes = std::vector<std::uint8_t>;

// One question record: a kind block set field by field, a picture and text lines.
struct Record {
  explicit Record(int kind);
  Record& set(std::string_view field, int value, int entry = 0);
  Record& setPosition(std::string_view field, int entry, int column, int row);
  Record& setReal(std::string_view field, double value);
  // The lines, each ended by a line feed, and lineCount.
  Record& text(const std::vector<std::string>& lines);
  // The picture and pictureSize.
  Record& picture(const Bytes& pcx);
  Bytes bytes() const;

  int kind;
  Bytes block;
  Bytes pictureBytes;
  std::string lineBytes;
};

struct IndexEntry {
  std::int16_t number;
  std::uint32_t offset;
};

// Records back to back from offset 0, then the index. Without entries given, record i is
// indexed under numbers[i].
Bytes questionBase(const std::vector<Record>& records, const std::vector<std::int16_t>& numbers);
Bytes questionBase(const Bytes& records, const std::vector<IndexEntry>& entries);
// The count word, then the numbers.
Bytes caseList(const std::vector<std::int16_t>& numbers);
Bytes caseList(std::int16_t count, const std::vector<std::int16_t>& numbers);

// A test program run: its data directory, its machine with the key script, its exit code,
// and a results log of its own in a folder beside the data directory, which is never written.
class QuizRun {
 public:
  explicit QuizRun(std::string_view keys);
  ~QuizRun();
  // The lines of the run's results log.
  std::vector<std::string> results() const;

  support::TempDirectory& dir() { return dir_; }
  const std::filesystem::path& resultsFolder() const { return resultsFolder_; }
  support::HeadlessMachine& machine() { return *machine_; }
  // A PCX picture of a width x height rectangle of one colour.
  Bytes solidPicture(int width, int height, int colour);

  // Runs "tevquiz base list" with these files written first; the exit code (124 when the
  // script is used up).
  int run(const Bytes& base, const Bytes& list);
  int runWithArguments(const std::vector<std::string>& arguments);

  // A pixel of page 0 at library coordinates.
  std::uint8_t at(int x, int y) const { return machine_->pixel(0, x, 349 - y); }
  // Every set pixel of the text's glyphs, drawn from (x, y), has the colour on page 0.
  testing::AssertionResult textAt(int x, int y, std::string_view text, int colour) const;
  std::vector<std::uint8_t> page0() const;

 private:
  support::TempDirectory dir_;
  const std::filesystem::path resultsFolder_ = dir_.path().string() + ".results";
  std::unique_ptr<support::HeadlessMachine> machine_;
  std::optional<std::string> previousResults_;
};

// Every set pixel of the text's glyphs, drawn from (x, y) in library coordinates, has the
// colour where `pixelAt` reads the screen (also at library coordinates).
testing::AssertionResult textOn(const std::function<std::uint8_t(int x, int y)>& pixelAt, int x, int y,
                                std::string_view text, int colour);

// A question of `rows` empty lines in a background colour, answered with Enter.
Record numericRows(int rows, int backColor);

}  // namespace quiztest
