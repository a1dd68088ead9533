#pragma once
// A result as statements for a learning record store (xAPI 1.0.3): one "answered" statement
// a question and one "completed" (or, for a test left, "terminated") statement with the
// score; a test that asked nothing is "attempted", without a score.

#include <nlohmann/json.hpp>

#include "platform/results/test_result.h"

namespace results {

nlohmann::json xapiStatements(const TestResult& result);

}  // namespace results
