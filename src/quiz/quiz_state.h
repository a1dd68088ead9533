#pragma once
// The test program's state for its one run.

#include <cstdint>
#include <cstdio>
#include <unordered_map>

#include "quiz/question.h"

namespace quiz {

struct QuizRun {
  std::FILE* tev_baza = nullptr;  // the question base
  std::FILE* tev_sc = nullptr;    // the case list
  std::int16_t questionCount = 0;
  long indexStart = 0;
  std::int16_t indexCount = 0;
  std::unordered_map<std::int16_t, std::uint32_t> questionOffsets;  // the index: the first entry of each number
  std::uint8_t* buff_pcx = nullptr;  // the picture of the current question, a PCX file image
  Question question;
  int rowOffset = 0;  // row of the question area where the next question begins
  bool imageShown = false;
  std::int16_t shownCount = 0;  // questions found in the base and shown
  std::int16_t askedCount = 0;
  std::int16_t rightCount = 0;
};

extern QuizRun run;

}  // namespace quiz
