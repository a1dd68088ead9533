#pragma once
// The question base "tevquiz.dat": question records reached through an index at the end
// (entries of a question number and a record offset, then the entry count). A record is a
// skipped word, the kind, the kind's block, the picture (a PCX file) and the text lines,
// each ended by a line feed. The readable source, one block per question:
//
//   questions
//   question 101 blank         kinds: blank, numeric, yesno, order
//   headLines 1                the block's fields by name; lists as values one after
//   expected 120 5             another, positions as column,row
//   blankPos 30,2 30,3
//   picture q101.png           optional: PNG or PCX
//   | the first text line      text lines, after "|" and one space
//
// lineCount and pictureSize follow from the text lines and the picture.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/files.h"
#include "common/problems.h"
#include "quiz/question_base_format.h"

namespace tevkit::questions {

using namespace quiz::question_base_format;

// The kind's name in the source.
const char* kindName(int kind);

struct Question {
  std::int16_t number = 0;
  std::int16_t skipped = 0;
  std::int16_t kind = 0;
  std::vector<std::uint8_t> block;  // the kind block as stored
  std::vector<std::uint8_t> picture;
  std::vector<std::string> lines;  // code page 866, without their line feeds
  std::size_t offset = 0;          // of the record, in the file read
  int line = 0;                    // of its "question" line, in the source it was parsed from
  std::size_t linesOffset = 0;

  long get(std::string_view field, int entry = 0, int part = 0) const;
  void set(std::string_view field, long value, int entry = 0, int part = 0);
};

struct QuestionBase {
  std::vector<Question> questions;  // in index order
  bool laidOut = true;              // records stand back to back from offset 0 in index order
};

// Reads every question the index names. Notes an index or record that is cut short or lies
// outside the file; returns false for a base whose index cannot be read or that holds a
// question too large for the test program (those are left out).
bool readQuestionBase(const std::string& file, std::span<const std::uint8_t> bytes, QuestionBase& base,
                      Problems& problems);
std::vector<std::uint8_t> writeQuestionBase(const QuestionBase& base);

// The file name of each question's picture ("q3.pcx"), empty for a question without one.
std::vector<std::string> pictureFiles(const QuestionBase& base);
// The source, naming each picture by its file.
std::string questionBaseSource(const QuestionBase& base, const std::vector<std::string>& pictureFiles);
bool parseQuestionBaseSource(const std::string& file, std::string_view text, const SourceFiles& files,
                             QuestionBase& base, Problems& problems);

}  // namespace tevkit::questions
