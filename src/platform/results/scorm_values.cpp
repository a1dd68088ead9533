/*
 * Turns one test result into the ordered element and value pairs that a SCORM runtime is given,
 * with score elements only for a completed test.
 */
#include "platform/results/scorm_values.h"

#include <cmath>
#include <cstdio>

namespace results {
namespace {

// A score as the result window shows it, to a tenth, without a tenth of 0.
std::string scoreText(double percent) {
  char text[16];
  std::snprintf(text, sizeof text, "%.1f", percent);
  std::string score = text;
  // "100.0" becomes "100" and "0.0" becomes "0", while "87.5" stays.
  if (score.size() > 2 && score.compare(score.size() - 2, 2, ".0") == 0) score.resize(score.size() - 2);
  return score;
}

}  // namespace

std::vector<ScormValue> scormValues(const TestResult& result, std::optional<double> passMark) {
  switch (result.status) {
    case Status::Left:
      return {{"cmi.core.lesson_status", "incomplete"}};
    case Status::Unasked:
      return {{"cmi.core.lesson_status", "completed"}};
    case Status::Completed:
      break;
  }
  // Rounded before the comparison, so the verdict agrees with the score shown: 74.96 becomes 75.0
  // and passes a mark of 75.
  const double shown = std::round(result.percent * 10) / 10;
  const char* status = !passMark ? "completed" : shown >= *passMark ? "passed" : "failed";
  return {{"cmi.core.score.min", "0"},
          {"cmi.core.score.max", "100"},
          {"cmi.core.score.raw", scoreText(shown)},
          {"cmi.core.lesson_status", status}};
}

}  // namespace results
