/*
 * Checks a text pages file line by line. A line starting with '@' opens a page, and for a text
 * page gives the count of lines that belong to it; textLinesLeft carries that count from line to
 * line, so that pages too short, too long or without a header are noticed. A picture page is
 * looked up in the library when libraries are given.
 */
#include <cctype>
#include <cstdio>

#include "check/checks.h"
#include "check/glyph_signs.h"
#include "common/source_text.h"
#include "ui/text_pages_format.h"

namespace tevkit::check {
namespace {

using namespace ui::text_pages_format;

constexpr int kMaxTextLines = 27;            // line 26 is the last that ends inside the page area
constexpr std::size_t kMaxShownLength = 76;  // from x 24 to the page area's right edge

// twoDigits() relies on this test, as it reads two characters without looking at length or
// content. "@t0312" has digits at 2 and at 4, which makes page 3 with 12 lines.
bool digits(const std::string& line, std::size_t at) {
  return line.size() >= at + 2 && std::isdigit(static_cast<unsigned char>(line[at])) &&
         std::isdigit(static_cast<unsigned char>(line[at + 1]));
}

int twoDigits(const std::string& line, std::size_t at) { return (line[at] - '0') * 10 + (line[at + 1] - '0'); }

}  // namespace

void checkTextPages(const std::string& file, std::span<const std::uint8_t> bytes, const std::string& libraryName,
                    Libraries* libraries, Problems& problems) {
  if (bytes.size() > kTableReach)
    problems.atOffset(file, kTableReach, "file is longer than 65535 bytes, more than the page table can reach");
  const auto lines = splitLines(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  int pages = 0;
  int textLinesLeft = 0;  // of the text page being read
  for (const SourceLine& line : lines) {
    const std::string& s = line.raw;
    auto note = [&](const std::string& what) { problems.atLine(file, line.number, what); };
    for (std::size_t i = 1; i < s.size(); ++i)
      if (s[i] == kHeaderMark) note("'@' inside a line starts a page of its own");
    if (!s.empty() && s[0] == kHeaderMark) {
      if (textLinesLeft > 0)
        note("the text page before runs " + std::to_string(textLinesLeft) + " lines into this page");
      // Stays 0 unless the header proves to be a whole text header, so the lines after a faulty
      // one are told as outside a page.
      textLinesLeft = 0;
      // Counted before the header is tested, so that a bad one still takes a number and the pages
      // after it are compared with their true place.
      if (++pages > kMaxPages) note("more than " + std::to_string(kMaxPages) + " pages");
      if (s.size() < 2 || (s[1] != 'g' && s[1] != 't')) {
        note("unknown page kind '" + s.substr(1, 1) +
             "': a page starts with @g (a picture) or @t (text), else it is empty");
        continue;
      }
      if (!digits(s, 2)) {
        note("page number is not two digits");
        continue;
      }
      const int number = twoDigits(s, 2);
      if (number != pages)
        note("page number " + std::to_string(number) + " where page " + std::to_string(pages) + " stands");
      if (s[1] == 'g') {
        char name[16];
        // Page 3 asks for p03.pcx.
        std::snprintf(name, sizeof name, "p%2.2d.pcx", number);
        if (!libraries) continue;
        const auto found = libraries->picture(libraryName, name);
        if (!found.image)
          note(found.why);
        else if (!insideScreen(0, 17, found.image->width, found.image->height))
          note(std::string(name) + " shown at (0, 17) reaches outside the screen");
        continue;
      }
      if (!digits(s, 4)) {
        note("line count of a text page is not two digits");
        continue;
      }
      textLinesLeft = twoDigits(s, 4);
      if (textLinesLeft > kMaxTextLines) note("more than 27 lines do not fit the page area");
      continue;
    }
    if (textLinesLeft == 0) {
      note("line outside a page shows an empty page of its own");
      continue;
    }
    --textLinesLeft;
    if (s.size() > kMaxLineLength) note("line is longer than " + std::to_string(kMaxLineLength) + " characters");
    std::size_t shown = s.size();
    if (!s.empty() && s[0] == kColourMark) {
      // The mark and its two colour digits are not shown: "#12text" has 7 characters and shows 4.
      // A line of fewer than 3 shows none.
      shown = s.size() < 3 ? 0 : s.size() - 3;
      if (!digits(s, 1) || twoDigits(s, 1) > 15) note("colour of a '#' line is not two digits 00 to 15");
    }
    if (shown > kMaxShownLength) note("line runs past the page area (more than 76 characters shown)");
    // The position is dropped because findings here are told by line.
    findMisshownCharacters(s, [&](std::size_t, const std::string& what) { note(what); });
  }
  if (textLinesLeft > 0)
    problems.atLine(file, lines.empty() ? 1 : lines.back().number,
                    "file ends " + std::to_string(textLinesLeft) + " lines before its last text page");
  if (pages == 0) problems.atOffset(file, 0, "no pages");
}

}  // namespace tevkit::check
