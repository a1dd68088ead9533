#pragma once
// Text data pages (".tdf"): a DOS text file in code page 866, CR LF line ends. Its source
// is the same text in UTF-8 with LF line ends; nothing else changes.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/problems.h"

namespace tevkit::pages {

// False, with the line noted, when a character has no code page 866 byte.
bool buildTextPages(const std::string& file, std::string_view utf8, std::vector<std::uint8_t>& out, Problems& problems);
// The source of a pages file; *exact is false when the file has line ends other than CR LF,
// which a build would not give back.
std::string textPagesSource(std::span<const std::uint8_t> bytes, bool* exact);

}  // namespace tevkit::pages
