#pragma once
// The command line of an installed program, read before the program itself starts: --help,
// --version, and for the replay program the data directory it is to run in.

#include <string_view>

namespace launch {

struct ProgramInfo {
  std::string_view name;
  std::string_view usage;  // the arguments after the name
  std::string_view help;   // what the program does and how to give its arguments
};

// --help and --version print and end with 0; otherwise nothing happens. Both programs take
// them.
void answerInformationRequests(const ProgramInfo& program, int argc, char** argv);

// Enters the data directory: DIR when given, else the current directory when it holds a
// data set, else the demo set installed with the program; says in one line which. Ends the
// program with a message and exit code 2 when there is no usable data set or more than one
// argument.
void enterDataDirectory(const ProgramInfo& program, int argc, char** argv);

}  // namespace launch
