// Any bytes as a question base and as a case list: the index located, questions found by
// the numbers the index and the list name, and read into the test program's tables.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "fuzz_machine.h"
#include "platform/machine/dos.h"
#include "quiz/question_reader.h"
#include "quiz/quiz_state.h"
#include "quiz/test_program.h"

namespace {

std::uint8_t picture[quiz::format::kMaxPictureSize];

void readQuestion(std::int16_t number) {
  if (const auto offset = quiz::findQuestion(number)) quiz::readQuestion(*offset);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::fuzzMachine();
  fuzzing::writeDataFile("fuzz.dat", data, size);

  quiz::resetTestProgram(fuzzing::fuzzMachine());
  quiz::run.buff_pcx = picture;
  quiz::run.tev_baza = dos::openStream("fuzz.dat", "rb");
  quiz::run.tev_sc = dos::openStream("fuzz.dat", "rb");
  if (!quiz::run.tev_baza || !quiz::run.tev_sc) abort();
  quiz::locateIndex();
  // The first entries' numbers, as the index gives them, then the list's words.
  for (int i = 0; i < 8 && i < quiz::run.indexCount; ++i) {
    std::uint8_t entry[2];
    if (std::fseek(quiz::run.tev_baza, quiz::run.indexStart + static_cast<long>(quiz::format::kIndexEntryBytes) * i,
                   SEEK_SET) != 0 ||
        std::fread(entry, 1, 2, quiz::run.tev_baza) != 2)
      break;
    readQuestion(static_cast<std::int16_t>(entry[0] | entry[1] << 8));
  }
  for (int i = 0; i < 8; ++i) {
    const auto number = quiz::readCaseWord(quiz::run.tev_sc);
    if (!number) break;
    readQuestion(*number);
  }
  dos::closeAllStreams();
  return 0;
}
