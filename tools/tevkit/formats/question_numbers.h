#pragma once
// The question numbers of question bases, so that a new incident's questions take numbers
// no base in use has: the demo's (installed beside tevkit, or in its build tree) and the
// instructor's own.

#include <filesystem>
#include <optional>
#include <set>
#include <string>

namespace tevkit::questions {

// The numbers a base holds, read from its data file (tevquiz.dat) or its source
// (.questions); nothing, with the reason in *why, when it cannot be read.
std::optional<std::set<int>> questionNumbersIn(const std::filesystem::path& file, std::string* why);
// The demo's question base beside the running tevkit: PREFIX/share/tev/demo/tevquiz.dat of
// an installed copy, the built demo set of the build tree.
std::optional<std::filesystem::path> demoQuestionBase();
// The numbers 1 to 32767 that are not used, as ranges: "1-100 106-200 504-32767".
std::string freeQuestionNumbers(const std::set<int>& used);
// The first of `count` free numbers that begin a hundred (101, 201, ...), as the demo
// numbers each incident's questions; 0 when there are none.
int firstFreeHundred(const std::set<int>& used, int count);

}  // namespace tevkit::questions
