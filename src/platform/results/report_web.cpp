// In the page a result goes to the page, which sends it on to the course's learning
// management system, a learning record store, or keeps it in the browser. The page names
// the package's pass mark in TEV_PASS_MARK ("none" for none).
#include <cstdlib>
#include <cstring>

#include "platform/results/report.h"
#include "platform/results/scorm_values.h"
#include "platform/results/xapi_statements.h"

extern "C" {
// The record of the results log, the xAPI statements (a JSON array) and the SCORM values (a
// JSON array of [element, value] pairs).
void tev_web_report_result(const char* record, const char* statements, const char* scorm);
}

namespace results {
namespace {

std::optional<double> passMark() {
  const char* mark = std::getenv("TEV_PASS_MARK");
  if (!mark || !*mark) return kDefaultPassMark;
  if (std::strcmp(mark, "none") == 0) return std::nullopt;
  char* end = nullptr;
  const double value = std::strtod(mark, &end);
  return *end == '\0' && value >= 0 && value <= 100 ? std::optional<double>(value) : kDefaultPassMark;
}

}  // namespace

void report(const TestResult& result) {
  nlohmann::json scorm = nlohmann::json::array();
  for (const ScormValue& value : scormValues(result, passMark())) scorm.push_back({value.element, value.value});
  tev_web_report_result(recordOf(result).c_str(), xapiStatements(result).dump().c_str(), scorm.dump().c_str());
}

}  // namespace results
