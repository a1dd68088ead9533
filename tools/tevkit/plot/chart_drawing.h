#pragma once
// The briefing chart drawn with Cairo and its text set with Pango, anti-aliased, into a
// PNG, SVG or PDF file as the output's name ends.

#include <filesystem>
#include <string>

#include "plot/chart_data.h"

namespace tevkit::plot {

// Whether the name ends in .png, .svg or .pdf (in any case).
bool isChartFile(const std::filesystem::path& path);

// Writes the chart whole or not at all; false with *error (why, as "it is a folder") when it
// cannot. *warning tells of characters the font lacks.
bool writeChart(const std::filesystem::path& path, const Chart& chart, std::string* error, std::string* warning);

}  // namespace tevkit::plot
