/*
 * Builds question bases and case lists in memory and runs the test program on them in a headless
 * machine. A Record collects a block, a picture and lines, questionBase() joins records and
 * appends their index, and caseList() writes the numbers to ask. QuizRun writes both files to a
 * scratch folder, feeds the program a key script and turns the end of the run into an exit code.
 * The screen can then be checked pixel by pixel. Sizes and counts are written as given, so tests
 * can make files that contradict themselves.
 */
#include "quiz_fixture.h"

#include <bit>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "platform/glyphs/glyph_table.h"
#include "platform/machine/dos.h"
#include "platform/pcx/toolkit.h"
#include "platform/ygraphics/ygraphics.h"
#include "quiz/test_program.h"

namespace quiztest {
namespace {

// Writes the lowest byte first and drops what doesn't fit: 300 in 2 bytes is 0x2C 0x01.
void putLittleEndian(std::uint8_t* at, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// The buffer grows first, as the bytes are then written into its new tail.
void appendLittleEndian(Bytes& bytes, std::uint64_t value, int count) {
  bytes.resize(bytes.size() + count);
  putLittleEndian(bytes.data() + bytes.size() - count, value, count);
}

const format::Field& fieldOf(int kind, std::string_view name) {
  const format::Field* field = format::findField(kind, name);
  // A misspelt field name throws, so a test can't go on with a field it believes it has set.
  if (!field) throw std::invalid_argument(std::string(name));
  return *field;
}

// A file that can't be opened gives an empty result, not an error.
Bytes readFile(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const support::TempDirectory& dir, const std::string& name, const Bytes& bytes) {
  dir.write(name, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace

// The block starts as zeros, so a field that isn't set reads as 0.
Record::Record(int kind_) : kind(kind_), block(format::blockSize(kind_)) {}

Record& Record::set(std::string_view field, int value, int entry) {
  const format::Field& f = fieldOf(kind, field);
  // The field's type decides how many bytes are written. A value of -1 becomes 0xFFFFFFFF in a
  // 4-byte field, which the reader tests use as a picture size of 4 GiB - 1.
  putLittleEndian(block.data() + format::entryOffset(f, entry), static_cast<std::uint32_t>(value),
                  static_cast<int>(format::fieldSize(f.type)));
  return *this;
}

// A position is two words, the column and then the row.
Record& Record::setPosition(std::string_view field, int entry, int column, int row) {
  std::uint8_t* at = block.data() + format::entryOffset(fieldOf(kind, field), entry);
  putLittleEndian(at, static_cast<std::uint16_t>(column), 2);
  putLittleEndian(at + 2, static_cast<std::uint16_t>(row), 2);
  return *this;
}

Record& Record::setReal(std::string_view field, double value) {
  putLittleEndian(block.data() + fieldOf(kind, field).offset, std::bit_cast<std::uint64_t>(value), 8);
  return *this;
}

// Replaces earlier lines and sets lineCount to match. A test that wants a false count has to set
// it after this call.
Record& Record::text(const std::vector<std::string>& lines) {
  lineBytes.clear();
  for (const std::string& line : lines) lineBytes += line + "\n";
  return set("lineCount", static_cast<int>(lines.size()));
}

// Sets pictureSize along with the bytes; a later set() can make the two disagree.
Record& Record::picture(const Bytes& pcx) {
  pictureBytes = pcx;
  return set("pictureSize", static_cast<int>(pcx.size()));
}

// Lays out a zero word, the kind, the block, the picture and the lines, in the order the reader
// expects. Nothing is checked or corrected here, so a false size goes into the file as it is.
Bytes Record::bytes() const {
  Bytes out;
  appendLittleEndian(out, 0, 2);
  appendLittleEndian(out, static_cast<std::uint16_t>(kind), 2);
  out.insert(out.end(), block.begin(), block.end());
  out.insert(out.end(), pictureBytes.begin(), pictureBytes.end());
  out.insert(out.end(), lineBytes.begin(), lineBytes.end());
  return out;
}

Bytes questionBase(const std::vector<Record>& records, const std::vector<std::int16_t>& numbers) {
  Bytes all;
  std::vector<IndexEntry> entries;
  for (std::size_t i = 0; i < records.size(); ++i) {
    // The offset is the length so far, taken before the record is appended. There must be a number
    // for each record, or at() throws.
    entries.push_back({numbers.at(i), static_cast<std::uint32_t>(all.size())});
    const Bytes record = records[i].bytes();
    all.insert(all.end(), record.begin(), record.end());
  }
  return questionBase(all, entries);
}

// The index goes after the records, 6 bytes an entry, with the number of entries as the last word.
// Offsets are taken as given and may point outside the records.
Bytes questionBase(const Bytes& records, const std::vector<IndexEntry>& entries) {
  Bytes base = records;
  for (const IndexEntry& entry : entries) {
    appendLittleEndian(base, static_cast<std::uint16_t>(entry.number), 2);
    appendLittleEndian(base, entry.offset, 4);
  }
  appendLittleEndian(base, entries.size(), 2);
  return base;
}

// The count is separate from the numbers, so a list can claim more than it holds.
Bytes caseList(std::int16_t count, const std::vector<std::int16_t>& numbers) {
  Bytes list;
  appendLittleEndian(list, static_cast<std::uint16_t>(count), 2);
  for (const std::int16_t n : numbers) appendLittleEndian(list, static_cast<std::uint16_t>(n), 2);
  return list;
}

Bytes caseList(const std::vector<std::int16_t>& numbers) {
  return caseList(static_cast<std::int16_t>(numbers.size()), numbers);
}

// The old TEV_RESULTS is remembered before it is replaced, so the log of this run goes to its own
// folder. The variable belongs to the whole process, so runs should follow one another and not
// overlap.
QuizRun::QuizRun(std::string_view keys) : machine_(std::make_unique<support::HeadlessMachine>(keys)) {
  if (const char* folder = std::getenv("TEV_RESULTS")) previousResults_ = folder;
  setenv("TEV_RESULTS", resultsFolder_.c_str(), 1);
}

// Puts the variable back as it was, which means unsetting it if it wasn't set before.
QuizRun::~QuizRun() {
  std::error_code error;
  std::filesystem::remove_all(resultsFolder_, error);
  if (previousResults_)
    setenv("TEV_RESULTS", previousResults_->c_str(), 1);
  else
    unsetenv("TEV_RESULTS");
}

// One string for each line of the log, or none if no log was written.
std::vector<std::string> QuizRun::results() const {
  std::ifstream in(resultsFolder_ / "results.jsonl");
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Paints the area on page 0, saves it as a picture and returns the file's bytes. The paint stays
// on the page, and the area must fit within it.
Bytes QuizRun::solidPicture(int width, int height, int colour) {
  machine::Page& page = machine_->machine().video().page(0);
  for (int y = 0; y < height; ++y) std::memset(page[y], colour, static_cast<std::size_t>(width));
  pcx::selectDisplayType(pcx::kEga640x350);
  // The corners are inclusive, hence the minus one.
  pcx::saveScreenImage("picture.pcx", 0, 0, width - 1, height - 1, 0);
  // A file the program creates lies in the run's scratch folder.
  Bytes bytes = readFile(dos::resolve("picture.pcx").value_or("").string());
  // Deleted once read, so that it doesn't lie in the folder during the run under test.
  dos::remove("picture.pcx");
  return bytes;
}

int QuizRun::run(const Bytes& base, const Bytes& list) {
  writeFile(dir_, "tevquiz.dat", base);
  writeFile(dir_, "list.cdf", list);
  return runWithArguments({"tevquiz", "tevquiz.dat", "list.cdf"});
}

int QuizRun::runWithArguments(const std::vector<std::string>& arguments) {
  std::vector<const char*> argv;
  // The pointers refer to the strings in arguments, which outlive the call. The closing null
  // matches what main() receives and isn't counted in the argument count.
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());
  argv.push_back(nullptr);
  // A run normally ends by the RunEnded exception, which carries its exit code. The -1 below means
  // that the program returned without one.
  try {
    quiz::runTestProgram(static_cast<int>(arguments.size()), argv.data());
  } catch (const support::RunEnded& end) {
    return end.exitCode;
  }
  return -1;
}

testing::AssertionResult QuizRun::textAt(int x, int y, std::string_view text, int colour) const {
  return textOn([this](int px, int py) { return at(px, py); }, x, y, text, colour);
}

// Checks only the pixels that the glyphs set, so the background may have any colour. (x, y) is the
// lower left corner of the text, and y grows upwards.
testing::AssertionResult textOn(const std::function<std::uint8_t(int x, int y)>& pixelAt, int x, int y,
                                std::string_view text, int colour) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    // Codes from 128 up use the second table, indexed by the low seven bits: 0x8A is glyph 10
    // there.
    const std::uint8_t* glyph =
        (c < 128 ? glyphs::quizFontLower : glyphs::quizFontUpper) + (c & 0x7F) * glyphs::kQuizGlyphHeight;
    for (int row = 0; row < glyphs::kQuizGlyphHeight; ++row)
      for (int column = 0; column < 8; ++column) {
        if (!(glyph[row] & (0x80 >> column))) continue;
        // Row 0 of a glyph is its top and lies at y + 15.
        const int px = x + 8 * static_cast<int>(i) + column, py = y + 15 - row;
        // Pixels off the screen are skipped. For text at y 336 the top two rows would lie at 351
        // and 350.
        if (px > 639 || py > 349) continue;
        // The first wrong pixel ends the check, and its colour is cast to int so that it prints as
        // a number and not as a character.
        if (pixelAt(px, py) != colour)
          return testing::AssertionFailure()
                 << "character " << i << " of the text at (" << x << ", " << y << "): pixel (" << px << ", " << py
                 << ") is " << int(pixelAt(px, py)) << ", not " << colour;
      }
  }
  return testing::AssertionSuccess();
}

std::vector<std::uint8_t> QuizRun::page0() const {
  const auto& page = machine_->machine().video().page(0);
  // page is a reference to the whole array, so sizeof gives the size of the page and not of a
  // pointer.
  return {&page[0][0], &page[0][0] + sizeof page};
}

// A numeric question of empty lines. Its right answer stays 0 because rightValue is never set.
Record numericRows(int rows, int backColor) {
  Record record(format::NumericQuestion);
  record.text(std::vector<std::string>(static_cast<std::size_t>(rows), ""));
  record.set("backColor", backColor);
  return record;
}

}  // namespace quiztest
