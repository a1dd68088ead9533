/*
 * Converts text pages between UTF-8 with line feeds and code page 866 with CR LF line ends.
 */
#include "formats/text_pages.h"

#include "common/source_text.h"

namespace tevkit::pages {

bool buildTextPages(const std::string& file, std::string_view utf8, std::vector<std::uint8_t>& out,
                    Problems& problems) {
  out.clear();
  bool ok = true;
  const bool endsWithLineEnd = !utf8.empty() && utf8.back() == '\n';
  const auto lines = splitLines(utf8);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::string line;
    if (!toFileText(lines[i].raw, line)) {
      problems.atLine(file, lines[i].number, "characters outside code page 866");
      ok = false;
    }
    out.insert(out.end(), line.begin(), line.end());
    // The last line gets a line end only if the source had one.
    if (i + 1 < lines.size() || endsWithLineEnd) {
      out.push_back('\r');
      out.push_back('\n');
    }
  }
  return ok;
}

std::string textPagesSource(std::span<const std::uint8_t> bytes, bool* exact) {
  std::string cp866;
  *exact = true;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // Only the CR of a pair is dropped; its line feed is copied on the next pass.
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
    // A lone CR or a line feed without a CR clears exact, because buildTextPages writes line ends
    // as CR LF and would not give the same bytes back.
    if (bytes[i] == '\r' || (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r'))) *exact = false;
    cp866.push_back(static_cast<char>(bytes[i]));
  }
  return toSourceText(cp866);
}

}  // namespace tevkit::pages
