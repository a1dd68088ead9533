// tevkit plot: the briefing chart of an incident file.
#include <cstdio>
#include <filesystem>
#include <string>

#include "command_outcomes.h"
#include "commands.h"
#include "common/files.h"
#include "formats/incident.h"
#include "plot/chart_data.h"
#include "plot/chart_drawing.h"

namespace tevkit {

// Refusals come in a fixed order: argument count, unreadable input, content that is no incident,
// then the ending of the output's name. So a bad incident given with a bad output name is told as
// a bad incident, with kProblems and not kUsage. Nothing is written before all four have passed.
int runPlot(const Options& o) {
  if (o.arguments.size() != 2) return kUsage;
  const std::string& input = o.arguments[0];
  const std::filesystem::path output = o.arguments[1];
  std::string why;
  const auto bytes = readFile(input, &why);
  if (!bytes) return unreadable(input, why);
  Problems problems;
  // Any entry in problems refuses the file, even where readIncident itself returned true.
  incident::Incident model;
  // A chart of what is no incident would only mislead a briefing.
  if (!incident::readIncident(std::filesystem::path(input).filename().string(), *bytes, model, problems) ||
      !problems.empty() || model.records.empty()) {
    std::fprintf(stderr, "tevkit: %s is not an incident file%s\n", input.c_str(),
                 problems.empty() ? " (it holds no records)" : "");
    problems.print(stderr, "  ");
    return kProblems;
  }
  if (!plot::isChartFile(output)) {
    std::fprintf(stderr, "tevkit: %s: a chart is written as .png, .svg or .pdf\n", output.string().c_str());
    return kUsage;
  }
  std::string warning;
  if (!plot::writeChart(output, plot::chartOf(model), &why, &warning)) {
    std::fprintf(stderr, "tevkit: cannot write %s: %s\n", output.string().c_str(), why.c_str());
    return kProblems;
  }
  // Characters the font lacks do not fail the command: the chart is already written, and the
  // outcome stays kOk.
  if (!warning.empty()) std::fprintf(stderr, "tevkit: warning: %s\n", warning.c_str());
  return kOk;
}

}  // namespace tevkit
