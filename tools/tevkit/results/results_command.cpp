// tevkit results: the results log summed up, as a table, CSV or xAPI statements.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "commands.h"
#include "platform/results/results_log.h"
#include "results/results_log.h"

namespace tevkit {

int runResults(const Options& o) {
  if (o.arguments.size() > 1 || (o.csv && o.xapi)) return kUsage;
  const auto log = o.arguments.empty() ? ::results::logPath() : std::optional<std::filesystem::path>(o.arguments[0]);
  if (!log) {
    std::fprintf(stderr, "tevkit: no results log: name one, or set TEV_RESULTS, XDG_DATA_HOME or HOME\n");
    return kUsage;
  }
  std::error_code error;
  if (!std::filesystem::exists(*log, error)) {
    std::fprintf(stderr, "tevkit: there is no results log %s: the test program writes it when a test begins\n",
                 log->c_str());
    return kProblems;
  }
  if (!std::filesystem::is_regular_file(*log, error)) {
    std::fprintf(stderr, "tevkit: %s is not a regular file\n", log->c_str());
    return kProblems;
  }
  std::ifstream in(*log, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "tevkit: cannot read %s\n", log->c_str());
    return kProblems;
  }
  Problems problems;
  const auto attempts = results::readResultsLog(log->string(), in, problems);
  problems.print(stderr);
  if (o.xapi)
    std::printf("%s\n", results::xapiStatements(attempts).dump(2).c_str());
  else
    std::fputs((o.csv ? results::summaryCsv(attempts) : results::summaryTable(attempts)).c_str(), stdout);
  return kOk;
}

}  // namespace tevkit
