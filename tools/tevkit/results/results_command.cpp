// tevkit results: the results log summed up, as a table, CSV or xAPI statements.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "commands.h"
#include "platform/results/results_log.h"
#include "results/results_log.h"

namespace tevkit {

// Returns kUsage for a bad call or when no log can be named, and kProblems when the log cannot be
// read, the output cannot be written or lines were skipped. Skipped lines do not hold back the
// output for the others.
int runResults(const Options& o) {
  if (o.arguments.size() > 1 || (o.csv && o.xapi)) return kUsage;
  const auto log = o.arguments.empty() ? ::results::logPath() : std::optional<std::filesystem::path>(o.arguments[0]);
  if (!log) {
    std::fprintf(stderr, "tevkit: no results log: name one, or set TEV_RESULTS, XDG_DATA_HOME or HOME\n");
    return kUsage;
  }
  // With an error code the file tests do not throw; a path that cannot be examined counts as
  // failing the test.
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
  int lines = 0;
  if (o.xapi) {
    // Statements go out as each record is read, so that a log of any size takes the memory
    // of one record: an array of one statement a line.
    const char* separator = "[\n";
    lines = results::readResultsLog(log->string(), in, problems, [&separator](results::Attempt&& a) {
      for (const auto& statement : results::xapiStatements(a)) {
        std::fputs(separator, stdout);
        std::fputs(statement.dump().c_str(), stdout);
        separator = ",\n";
      }
    });
    // The separator still begins with '[' if no statement was written, and an empty array is
    // printed. Two statements give "[", the first, a comma, the second and "]".
    std::fputs(*separator == '[' ? "[]\n" : "\n]\n", stdout);
  } else {
    std::vector<results::Attempt> attempts;
    lines = results::readResultsLog(log->string(), in, problems,
                                    [&attempts](results::Attempt&& a) { attempts.push_back(std::move(a)); });
    std::fputs((o.csv ? results::summaryCsv(attempts) : results::summaryTable(attempts)).c_str(), stdout);
  }
  // Output is buffered, so a full disk may show up no sooner than this flush.
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    std::fprintf(stderr, "tevkit: cannot write the output: %s\n", std::strerror(errno));
    return kProblems;
  }
  // Problems go to stderr, which keeps the table, CSV or JSON on stdout parseable.
  if (problems.empty()) return kOk;
  problems.print(stderr);
  std::fprintf(stderr, "%s: %zu of %d lines skipped\n", log->c_str(), problems.count(), lines);
  return kProblems;
}

}  // namespace tevkit
