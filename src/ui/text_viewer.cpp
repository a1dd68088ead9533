#include "ui/text_viewer.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/graphics/graphics.h"
#include "platform/machine/bios.h"
#include "platform/machine/dos.h"
#include "platform/machine/keys.h"
#include "platform/pcx/toolkit.h"
#include "platform/text/cp866.h"
#include "ui/notices.h"
#include "ui/text_pages_format.h"

namespace ui {
namespace {

using namespace text_pages_format;

constexpr const char* kSnapshot = "page.$$$";
constexpr int kBlack = 0, kGreen = 2, kCyan = 3, kRed = 4, kLightGrey = 7, kWhite = 15;

constexpr auto kKeyNames = "PgDn                   PgUp                   Esc";
constexpr auto kKeyTexts = text::cp866(u8"- следующая стр.       - предыдущая стр.     - возврат   СТР.");

std::string dataFileName(const char* library) {
  std::string name(library, std::strcspn(library, "."));
  if (name.size() > 8) name.resize(8);
  return name + ".tdf";
}

// A two-digit field as the file's tools wrote it; not checked to be digits.
int twoDigits(const char* field) { return (field[0] - '0') * 10 + (field[1] - '0'); }

struct Viewer {
  std::FILE* file;
  const char* library;
  long pageOffsets[kMaxPages + 1] = {};  // entry k: the k-th header of the file
  int pageCount = 0;
  int n = 1;  // the current page number
  char line[kLineBytes] = {};

  // The table of headers, counted on the wait notice; leaves the file at the end of its text.
  // Only the bytes the table can hold are looked at: a file of any length opens at once.
  void indexPages() {
    for (long offset = 0; offset < static_cast<long>(kTableReach) && pageCount < kMaxPages; ++offset) {
      const int c = std::fgetc(file);
      if (c == EOF || c == dos::kTextEndMark) break;
      if (c != kHeaderMark) continue;
      pageOffsets[++pageCount] = offset;
      char count[16];
      std::snprintf(count, sizeof count, "%3.3d", pageCount);
      graphics::bar(361, 179, 385, 187);
      graphics::outtextxy(361, 179, count);
    }
    std::fseek(file, 0, SEEK_END);
  }

  // A short line leaves no trace of a longer one before it in the fields read from it.
  bool readLine() {
    std::memset(line, 0, sizeof line);
    return dos::readTextLine(line, sizeof line, file) != nullptr;
  }

  void showPageNumber() {
    char number[16];
    std::snprintf(number, sizeof number, "%2.2d", n);
    graphics::setfillstyle(graphics::SOLID_FILL, kCyan);
    graphics::bar(560, 336, 639, 349);
    graphics::setcolor(kBlack);
    graphics::outtextxy(560, 339, number);
  }

  void clearPageArea() {
    graphics::setfillstyle(graphics::SOLID_FILL, kLightGrey);
    graphics::bar(6, 18, 633, 331);
  }

  void drawTextLine(int i) {
    line[std::strcspn(line, "\r\n")] = '\0';
    const bool coloured = line[0] == kColourMark;
    const std::size_t length = std::strlen(line);
    graphics::setcolor(coloured && length >= 3 ? twoDigits(line + 1) : kBlack);
    graphics::outtextxy(24, 30 + 11 * i, coloured ? line + std::min<std::size_t>(3, length) : line);
  }

  // The header in `line` and its page; a header met among a text page's lines is shown
  // at once over what is there, up to as many headers as a file has pages, so that a
  // file of nothing but headers still stops for a key.
  void showPage() {
    for (int shown = 1; shown <= kMaxPages; ++shown) {
      n = twoDigits(line + 2);
      showPageNumber();
      const char kind = line[1];
      if (kind == 'g') {
        char picture[16];
        std::snprintf(picture, sizeof picture, "p%2.2d.pcx", n);
        pcx::showLibraryImage(library, picture, 0, 17, 0);
        return;
      }
      if (kind != 't') return;
      const int count = twoDigits(line + 4);
      bool nextHeader = false;
      for (int i = 0; i < count && !nextHeader; ++i) {
        if (!readLine()) return;
        nextHeader = line[0] == kHeaderMark;
        if (!nextHeader) drawTextLine(i);
      }
      if (!nextHeader) return;
    }
  }

  // The next page from where the file stands, from page 1 again at its end.
  void showNextPage() {
    clearPageArea();
    if (!readLine()) {
      n = 1;
      std::rewind(file);
      // An empty file has no page to start again from.
      if (!readLine()) return;
    }
    if (line[0] == kHeaderMark) showPage();
  }

  void goBackOnePage() {
    n = std::max(n - 1, 1);
    // A page the table does not hold goes back as far as the table reaches.
    const int entry = std::min(n, pageCount);
    if (entry >= 1) std::fseek(file, pageOffsets[entry], SEEK_SET);
  }
};

void drawKeyLineAndOutline() {
  graphics::setfillstyle(graphics::SOLID_FILL, kCyan);
  graphics::bar(0, 336, 639, 349);
  graphics::setcolor(kRed);
  graphics::outtextxy(16, 339, kKeyNames);
  graphics::setcolor(kBlack);
  graphics::outtextxy(56, 339, kKeyTexts);
  graphics::setcolor(kWhite);
  graphics::setlinestyle(graphics::SOLID_LINE, 0xFFFF, graphics::NORM_WIDTH);
  graphics::rectangle(5, 17, 634, 332);
}

}  // namespace

void showTextData(const char* library) {
  std::FILE* file = dos::openStream(dataFileName(library), "r");
  if (!file) return;
  pcx::saveScreenImage(kSnapshot, 0, 0, 640, 350, 0);
  showWaitNotice();
  graphics::setcolor(kWhite);
  graphics::setfillstyle(graphics::SOLID_FILL, kGreen);
  Viewer viewer{file, library};
  viewer.indexPages();
  drawKeyLineAndOutline();
  viewer.showNextPage();
  for (;;) {
    const std::uint8_t scanCode = bios::readSingleKey().scanCode;
    if (scanCode == machine::scan::Esc) break;
    if (scanCode == machine::scan::PgUp) viewer.goBackOnePage();
    if (scanCode == machine::scan::PgUp || scanCode == machine::scan::PgDn) viewer.showNextPage();
  }
  pcx::showImageFile(kSnapshot, 0, 0, 0);
  dos::closeStream(file);
  dos::remove(kSnapshot);
}

}  // namespace ui
