#pragma once
// A result as the SCORM 1.2 runtime of a course's learning management system takes it: the
// score in percent of right answers (0 to 100), and the lesson passed or failed against the
// pass mark, or completed where the package sets none. A test left before its result, or
// one that asked nothing, has no score and is incomplete or completed.

#include <optional>
#include <string>
#include <vector>

#include "platform/results/test_result.h"

namespace results {

inline constexpr double kDefaultPassMark = 75;

struct ScormValue {
  std::string element, value;
  friend bool operator==(const ScormValue&, const ScormValue&) = default;
};

// The data model elements the result sets, in the order they are to be set.
std::vector<ScormValue> scormValues(const TestResult& result, std::optional<double> passMark);

}  // namespace results
