#pragma once
// The record of one attempt at the test for the results log: who took it, on which list,
// every answer with its verdict, and whether the test reached its result, was left, or
// took no answer at all (unasked).

#include <cstdint>
#include <string_view>

namespace quiz {

// No attempt: nothing is recorded until one begins.
void resetAttemptLog();
// The test has begun on this list: from now on its end is recorded.
void beginAttempt(std::string_view caseList);
void logQuestion(std::int16_t number, int kind);
// One answer taken for the question being asked, as the trainee gave it.
void logAnswer(std::string_view given, bool right);
// The final result window is being shown.
void logCompleted();
// Reports the attempt's result (to the results log, or the page), once; nothing before
// beginAttempt.
void writeAttemptRecord(int exitCode);

}  // namespace quiz
