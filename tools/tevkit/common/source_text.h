#pragma once
// The readable sources of the data formats: UTF-8 text, one item a line. A line holds bare
// words (numbers, names, key=value) and "quoted texts" (escapes \" \\ and \xNN for a
// control character). Empty lines and lines starting with '#' are comments.

#include <string>
#include <string_view>
#include <vector>

#include "common/problems.h"

namespace tevkit {

struct Token {
  std::string text;  // UTF-8, escapes resolved
  bool quoted = false;
};

struct SourceLine {
  int number = 0;
  std::string raw;  // the line as written, without its line end
  std::vector<Token> tokens;
};

// Every line of a text with its number (1-based); CR LF and LF both end a line.
std::vector<SourceLine> splitLines(std::string_view text);
// Fills line.tokens from line.raw; false, with the problem noted, for an unclosed text.
bool tokenize(const std::string& file, SourceLine& line, Problems& problems);
// The non-comment lines of a source, tokenized.
bool readSource(const std::string& file, std::string_view text, std::vector<SourceLine>& lines, Problems& problems);

// Whether the first of a source's lines is the single word `kind` ("incident") that names
// its format; notes otherwise that `description` ("an incident source") starts with it.
bool startsAs(const std::string& file, const std::vector<SourceLine>& lines, std::string_view kind,
              std::string_view description, Problems& problems);

// A text as a source writes it, quoted and escaped.
std::string quoteText(std::string_view utf8);

bool parseNumber(std::string_view token, long min, long max, long& value);
bool parseReal(std::string_view token, double& value);
// "key=value" split at its first '='; false when there is none.
bool splitKey(std::string_view token, std::string_view& key, std::string_view& value);

// A source text in code page 866, as the data files hold it; false (with the text
// converted as far as it goes) when a character has no code page 866 byte.
bool toFileText(std::string_view utf8, std::string& cp866);
// What keeps a UTF-8 text from code page 866, for a message: its first character that the
// code page lacks, as "«✈» (U+2708) is not in code page 866".
std::string characterOutsideCp866(std::string_view utf8);
// A code page 866 text of a data file for a source.
std::string toSourceText(std::string_view cp866);

}  // namespace tevkit
