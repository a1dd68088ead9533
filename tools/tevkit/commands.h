#pragma once
// The subcommands of tevkit. Each returns the exit code: 0 done, 1 problems found, 2 usage.

#include <optional>
#include <string>
#include <vector>

namespace tevkit {

struct Options {
  std::vector<std::string> arguments;           // after the subcommand
  std::vector<std::string> includeDirectories;  // -I
  std::optional<unsigned> rate;                 // --rate: a clip's rate word
  std::optional<int> sourceRate;                // --source-rate: of raw samples, in hertz
  bool force = false;                           // --force: a dump may write over files
  std::optional<std::string> sources;           // --sources: the folder of the sources checked
  bool csv = false;                             // --csv: results as comma-separated values
  bool xapi = false;                            // --xapi: results as xAPI statements
  std::optional<long> from, to;                 // --from, --to: the records a render shows
  std::vector<std::string> questionBases;       // --questions: bases whose numbers a new incident avoids
  bool list = false;                            // --list: a line for each frame rendered
  std::optional<double> speed;                  // --speed: of a render's animation and video
  std::optional<std::string> video;             // --video: "webm" or "mp4"
};

inline constexpr int kOk = 0, kProblems = 1, kUsage = 2;

int runBuild(const Options& options);
int runDump(const Options& options);
int runCheck(const Options& options);
int runPlot(const Options& options);
int runResults(const Options& options);
int runNew(const Options& options);
int runImport(const Options& options);
int runRender(const Options& options);

}  // namespace tevkit
