// On the desktop a result is a record appended to the results log.
#include "platform/results/report.h"
#include "platform/results/results_log.h"

namespace results {

void report(const TestResult& result) { appendRecord(recordOf(result)); }

}  // namespace results
