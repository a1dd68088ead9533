#pragma once
// Where a program's test results go, chosen by what it links: appended to the results log
// on the desktop (results_log.cpp), handed to the page in a browser (results_web.cpp), which
// sends it on to the course or keeps it.

#include "platform/results/test_result.h"

namespace results {

// Once a test has ended; the caller goes on whatever becomes of it.
void report(const TestResult& result);

}  // namespace results
