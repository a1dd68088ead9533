#pragma once
// The results log an instructor collects: one line of text a record, appended to a file
// outside the data directory. Where it lives and who the trainee is come from the
// environment, which only the platform reads:
//   TEV_RESULTS   the folder of the log; else $XDG_DATA_HOME/tev (when absolute), else
//                 ~/.local/share/tev
//   TEV_TRAINEE   the trainee's name; else the login name of the user
// The log file in that folder is results.jsonl.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace results {

inline constexpr const char* kLogName = "results.jsonl";

// Nothing when no folder can be named (no TEV_RESULTS, XDG_DATA_HOME or HOME).
std::optional<std::filesystem::path> logPath();
std::string traineeName();

// Appends the record and its line feed in one write, so that records of programs writing
// at once never interleave. A log that cannot be written is told on standard error, once a
// run; the caller goes on either way.
bool appendRecord(std::string_view record);
// As a program starts: nothing told yet.
void resetState();

// A JSON string literal of a text: quotes, backslashes and control characters escaped,
// bytes that are not UTF-8 replaced by U+FFFD.
std::string jsonString(std::string_view text);

}  // namespace results
