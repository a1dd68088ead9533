/*
 * Lists the incident files of the current directory under numbers and runs the full-screen menu
 * that picks one. chooseIncident searches the directory only while catalogueBuilt is 0: the type
 * masks go through scanIncidentFiles, and addEntry opens each file found, takes its title and
 * appends a name and a list line from the DOS heap to the shared catalogue. The key loop then
 * works on entry indexes alone, draws rows through drawEntry and drawListRow, and hands back the
 * file name, not an open file.
 */
#include "replay/catalogue.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/graphics/graphics.h"
#include "platform/machine/bios.h"
#include "platform/machine/dos.h"
#include "platform/machine/keys.h"
#include "platform/pcx/toolkit.h"
#include "platform/text/cp866.h"
#include "replay/incident_format.h"
#include "replay/instruments.h"
#include "replay/list_picture.h"
#include "ui/notices.h"
#include "ui/text_drawing.h"

namespace replay {

IncidentCatalogue catalogue;

namespace {

constexpr ListBox kListBox{1, 15, 638, 334, 8, 15};
// Rows lie 14 pixels apart and one row's height goes to the frame and margins: (334 - 15) / 14 is
// 22, so a page shows 21 entries.
constexpr int kPageSize = (kListBox.bottom - kListBox.top) / 14 - 1;
// A list line has at most 2 + 72 = 74 characters of 8 pixels. drawListRow ends its bar 8 * (n - 1)
// pixels after the text's start, so 75 covers them.
constexpr int kListColumn = 2, kListWidth = 75;

constexpr std::size_t kTitleAt = 2;
// The header bytes the title is looked for in: the record count, the reserved byte, the
// name and the title with their terminators, with room to spare.
constexpr std::size_t kHeaderReach = 3 + 256;

constexpr auto kTitle = text::cp866(u8"ВЫБОР ЛЕТНОГО ПРОИСШЕСТВИЯ");
constexpr auto kUpKeys = text::cp866(u8",PgUp");
constexpr auto kDownKeys = text::cp866(u8",PgDn");
constexpr auto kChoiceKeys = text::cp866(u8"Enter          Esc");
constexpr auto kUp = text::cp866(u8"-Вверх");
constexpr auto kDown = text::cp866(u8"-Вниз");
constexpr auto kChoices = text::cp866(u8"     -Выбрать     -Выход");
constexpr auto kShownOf = text::cp866(u8"Показаны %d из %d");
constexpr char kUpArrow = 24, kDownArrow = 25;

// The title of an incident file: after the first terminator (the name), up to the next one,
// at most the list line's 72 characters, looked for only in the header's first bytes. A
// damaged file gives an empty or a cut title; the incident's reader judges it when chosen.
void readTitle(dos::Handle file, char* listLine) {
  unsigned char header[kHeaderReach];
  const long got = dos::read(file, header, sizeof header);
  // A failed read gives a negative count and also ends here; the line then keeps only its number.
  if (got <= 3) return;
  const unsigned char* const afterCount = header + 3;
  const unsigned char* const end = header + got;
  constexpr auto kTerminator = static_cast<unsigned char>(incident_format::kTerminator);
  const unsigned char* const name = std::find(afterCount, end, kTerminator);
  if (name == end) return;
  const unsigned char* const title = name + 1;
  const unsigned char* const titleEnd = std::find(title, end, kTerminator);
  const auto length =
      std::min<std::size_t>(static_cast<std::size_t>(titleEnd - title), incident_format::kMaxInfoStrLength);
  // No zero is written after the title: addEntry has cleared the line, and 2 + 72 characters leave
  // its 75th byte zero. The copy also overwrites the zero that ended the number.
  std::memcpy(listLine + kTitleAt, title, length);
}

// The count of files of this mask, on the wait notice.
void showMaskCount(int count) {
  char digits[12];
  std::snprintf(digits, sizeof digits, "%3.3d", count);
  graphics::bar(361, 179, 385, 187);
  graphics::outtextxy(361, 179, digits);
}

// Only a file that opens is an incident that can be chosen: it is counted, and listed while
// there is room.
void addEntry(const char* fileName) {
  const dos::Handle file = dos::open(fileName);
  if (file < 0) return;
  ++catalogue.found;
  // A full catalogue skips the allocations and leaves the same way as a failed one: the file stays
  // counted in found but gets no entry.
  auto* name = catalogue.count < kCatalogueCapacity ? static_cast<char*>(dos::allocate(kFileNameBytes)) : nullptr;
  auto* line = name ? static_cast<char*>(dos::allocate(kListLineBytes)) : nullptr;
  if (name == nullptr || line == nullptr) {
    dos::close(file);
    return;
  }
  std::memset(name, 0, kFileNameBytes);
  std::memset(line, 0, kListLineBytes);
  std::snprintf(name, kFileNameBytes, "%s", fileName);
  std::snprintf(line, kListLineBytes, "%-2.2d", catalogue.count + 1);
  readTitle(file, line);
  dos::close(file);
  catalogue.entries[catalogue.count++] = {name, line};
}

void buildCatalogue() {
  catalogue.count = 0;
  catalogue.found = 0;
  ui::showWaitNotice();
  for (const char* mask : incident_format::kTypeMasks) scanIncidentFiles(mask);
  catalogue.catalogueBuilt = 1;
}

void drawTitleBar() {
  graphics::setfillstyle(graphics::SOLID_FILL, 3);
  graphics::bar(0, 0, 639, 13);
  graphics::setcolor(0);
  graphics::outtextxy(220, 3, kTitle);
  // More files than the list has room for: say how many it shows.
  if (catalogue.found > catalogue.count) {
    char shown[40];
    std::snprintf(shown, sizeof shown, kShownOf, catalogue.count, catalogue.found);
    graphics::setcolor(4);
    // Set flush right, ending at x 632: with two-digit counts the text has 17 characters and
    // starts at 632 - 136 = 496.
    graphics::outtextxy(632 - 8 * static_cast<int>(std::strlen(shown)), 3, shown);
  }
}

// Drawn in two passes over the same line, the keys in red and then their meanings in black. The
// two strings at x 226 interlock: the blanks of each leave room for the words of the other, so a
// change to one needs the same shift in the other.
void drawKeyLine() {
  graphics::setfillstyle(graphics::SOLID_FILL, 3);
  graphics::bar(0, 336, 639, 349);
  graphics::setcolor(4);
  ui::drawCharacter(10, 339, kUpArrow);
  graphics::outtextxy(18, 339, kUpKeys);
  ui::drawCharacter(122, 339, kDownArrow);
  graphics::outtextxy(130, 339, kDownKeys);
  graphics::outtextxy(226, 339, kChoiceKeys);
  graphics::setcolor(0);
  graphics::outtextxy(58, 339, kUp);
  graphics::outtextxy(170, 339, kDown);
  graphics::outtextxy(226, 339, kChoices);
  const auto picture = listPicture();
  pcx::showImageData(picture.data(), static_cast<unsigned>(picture.size()), 472, 337, 0);
}

// With nothing listed the menu still draws row 0 as its cursor, and entries[0] then holds a null
// line; the test against count keeps that pointer from the drawing.
const char* listLine(int entry) { return entry < catalogue.count ? catalogue.entries[entry].listLine : ""; }

void drawEntry(int entry, int firstShown, int textColour, int background) {
  drawListRow(kListBox, listLine(entry), entry - firstShown, kListColumn, textColour, background, kListWidth);
}

}  // namespace

int scanIncidentFiles(const char* mask) {
  dos::FindData found;
  int result = dos::findFirst(mask, 0, found);
  // showMaskCount sets no colours of its own and draws with these.
  graphics::setcolor(15);
  graphics::setfillstyle(graphics::SOLID_FILL, 2);
  int count = 0;
  for (; result == 0; result = dos::findNext(found)) {
    // The number shown starts again at 1 for each mask and includes files that addEntry cannot
    // open.
    showMaskCount(++count);
    addEntry(found.name);
  }
  return result;
}

void drawListFrame(const ListBox& box) {
  ui::SavedColour saved;
  graphics::setcolor(box.frameColour);
  graphics::setfillstyle(graphics::SOLID_FILL, box.fillColour);
  graphics::bar(box.left, box.top, box.right, box.bottom);
  graphics::rectangle(box.left + 3, box.top + 2, box.right - 3, box.bottom - 2);
}

void drawListRow(const ListBox& box, const char* text, int r, int c, int textColour, int background, int n) {
  ui::SavedColour saved;
  const int x = box.left + 8 * c + 8;
  const int y = box.top + 14 * r + 16;
  graphics::setfillstyle(graphics::SOLID_FILL, background);
  // The bar is 14 pixels high, the same as the row pitch, so neighbouring bars meet without a gap.
  graphics::bar(x - 4, y - 3, x + 8 * n - 8, y + 10);
  graphics::setcolor(textColour);
  graphics::outtextxy(x, y, text);
}

ListChoice chooseIncident(char* name) {
  if (catalogue.catalogueBuilt == 0) buildCatalogue();
  {
    ui::SavedColour saved;
    drawTitleBar();
    drawKeyLine();
  }
  drawListFrame(kListBox);

  const int count = catalogue.count;
  const int lastEntry = std::max(count - 1, 0);
  // c is the cursor's entry, p the one it left, t the first entry on the page and e one past the
  // last.
  int c = 0, p = 0, t = 0, e = std::min(kPageSize, count);
  bool pageDrawn = false;
  for (;;) {
    if (!pageDrawn) {
      for (int i = t; i < e; ++i) drawEntry(i, t, 15, 8);
    } else {
      // Within an unchanged page only two rows are repainted. The row left goes first, because p
      // and c can be equal and the highlight must win.
      drawEntry(p, t, 15, 8);
    }
    drawEntry(c, t, 0, 7);
    pageDrawn = true;

    switch (bios::readSingleKey().scanCode) {
      case machine::scan::Esc:
        if (ui::confirmQuit(instrumentImage()) == 1) return ListChoice::QuitConfirmed;
        break;
      case machine::scan::Enter:
        // An empty catalogue has a null fileName in entries[0], so count is tested before the name
        // is formatted.
        std::snprintf(name, incident_format::kNameBytes, "%s", count > 0 ? catalogue.entries[c].fileName : "");
        return ListChoice::Chosen;
      case machine::scan::Up:
        p = c;
        if (c - 1 < 0) break;
        --c;
        // The cursor has passed the top edge, so the page moves by one entry and must be redrawn
        // whole.
        if (c < t && t > 0) --t, --e, pageDrawn = false;
        break;
      case machine::scan::Down:
        p = c;
        if (c + 1 >= count) break;
        ++c;
        if (c == e && e < count) ++t, ++e, pageDrawn = false;
        break;
      case machine::scan::PgUp:
        if (t != 0) pageDrawn = false;
        e = std::min(kPageSize, count);
        t = 0;
        p = c;
        // pageDrawn is still true only if the first page was already showing, and the cursor then
        // goes to its first entry. Otherwise, with 50 entries and the cursor at 49, 49 - 21 = 28
        // is pulled back to 20, the last row of page 0 to 20.
        c = pageDrawn ? 0 : std::max(c - kPageSize, 0);
        // A page away can lie beyond the first page: the cursor stays on the page shown.
        c = std::clamp(c, t, std::max(e - 1, t));
        break;
      case machine::scan::PgDn:
        if (e != count) pageDrawn = false;
        t = std::max(count - kPageSize, 0);
        e = count;
        p = c;
        // With 50 entries and the cursor at 0, the page becomes 29 to 49, and 0 + 21 = 21 is
        // raised to 29 by the clamp. On the last page already, the cursor goes to the last entry.
        c = pageDrawn ? lastEntry : std::min(c + kPageSize, lastEntry);
        c = std::clamp(c, t, lastEntry);
        break;
      default:
        break;
    }
  }
}

// This also clears catalogueBuilt, so the next chooseIncident searches the directory again.
void resetCatalogue() { catalogue = {}; }

}  // namespace replay
