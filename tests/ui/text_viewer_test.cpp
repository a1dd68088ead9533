// The text data pages: the page table, turning pages, wrap-around, and the screen put back.
#include "ui/text_viewer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/machine/bios.h"
#include "platform/machine/dos.h"
#include "platform/text/cp866.h"
#include "support/temp_directory.h"
#include "toolkit_screen.h"

namespace {

using uitest::expectText;
using uitest::readShot;
using uitest::ToolkitScreen;

// Page 1 has two lines, black and red; page 2 one line; then a stray line, then page 3.
const std::string kPages =
    "@t0102\r\nfirst line\r\n#04red line\r\n"
    "@t0201\r\nsecond page\r\n"
    "stray\r\n"
    "@t0301\r\nthird page\r\n";

class TextViewer : public ::testing::Test {
 protected:
  void paintPattern(ToolkitScreen& m) {
    auto& page = m.machine().video().page(0);
    for (int y = 0; y < 350; ++y)
      for (int x = 0; x < 640; ++x) page[y][x] = static_cast<std::uint8_t>((3 * x + y) % 16);
  }
  bool leftover() const { return dos::resolve("page.$$$").has_value(); }
  support::TempDirectory dir;
};

void expectPage(const char* shotFile, const char* number) {
  const auto shot = readShot(shotFile);
  expectText(shot, 560, 339, number, 0, 3);
}

TEST_F(TextViewer, ShowsPageOneFirstInItsColoursAndPutsTheScreenBack) {
  dir.write("134_01.tdf", kPages);
  ToolkitScreen m("shot:first.png Esc");
  paintPattern(m);
  const auto before = m.page0();
  ui::showTextData("134_01.pdf");

  const auto shot = readShot("first.png");
  expectText(shot, 560, 339, "01", 0, 3);
  expectText(shot, 24, 30, "first line", 0, 7);
  expectText(shot, 24, 41, "red line", 4, 7);
  expectText(shot, 16, 339, "PgDn", 4, 3);
  expectText(shot, 56, 339, text::cp866(u8"- следующая стр."), 0, 3);
  EXPECT_EQ(shot.at(5, 17), 15);  // the outline
  EXPECT_EQ(shot.at(634, 332), 15);
  EXPECT_EQ(shot.at(600, 300), 7);  // the page area
  EXPECT_EQ(m.differenceFrom(before), "");
  EXPECT_FALSE(leftover());
}

TEST_F(TextViewer, PgDnTurnsAStrayLineIntoAnEmptyPageAndWrapsToPageOne) {
  dir.write("134_01.tdf", kPages);
  ToolkitScreen m(
      "PgDn shot:second.png PgDn shot:stray.png PgDn shot:third.png PgDn shot:wrapped.png "
      "PgUp shot:back.png PgUp shot:still.png Esc");
  ui::showTextData("134_01.pdf");

  expectPage("second.png", "02");
  expectText(readShot("second.png"), 24, 30, "second page", 0, 7);
  const auto stray = readShot("stray.png");
  expectText(stray, 560, 339, "02", 0, 3);  // the number stays; the page is empty
  EXPECT_EQ(stray.at(24, 30), 7);
  EXPECT_EQ(stray.at(30, 33), 7);
  expectPage("third.png", "03");
  expectPage("wrapped.png", "01");
  expectText(readShot("wrapped.png"), 24, 30, "first line", 0, 7);
  expectPage("back.png", "01");  // PgUp on page 1 shows page 1 again
  expectPage("still.png", "01");
}

// DOS text ends at its end-of-file mark: the mark gave an extra blank page, and a page after
// it was shown.
TEST_F(TextViewer, TheTextEndsAtTheEndOfFileMark) {
  dir.write("134_01.tdf", "@t0101\r\nonly page\r\n\x1A@t0201\r\nghost\r\n");
  ToolkitScreen m("PgDn shot:next.png PgDn shot:again.png Esc");
  ui::showTextData("134_01.pdf");
  for (const char* shot : {"next.png", "again.png"}) {
    expectPage(shot, "01");
    expectText(readShot(shot), 24, 30, "only page", 0, 7);
  }
}

TEST_F(TextViewer, ACountLargerThanItsLinesRunsIntoTheNextHeader) {
  dir.write("134_01.tdf", "@t0105\r\nonly line\r\n@t0201\r\nnext page\r\n");
  ToolkitScreen m("shot:shown.png Esc");
  ui::showTextData("134_01.pdf");
  const auto shot = readShot("shown.png");
  expectText(shot, 560, 339, "02", 0, 3);
  expectText(shot, 24, 30, "only line", 0, -1);  // page 2 is drawn over page 1's text
  expectText(shot, 24, 30, "next page", 0, -1);
}

TEST_F(TextViewer, PagesBeyondTheTableAreStillReachedAndPgUpGoesBackAsFarAsItReaches) {
  std::string pages;
  for (int n = 1; n <= 31; ++n) {
    char header[16];
    std::snprintf(header, sizeof header, "@t%02d01\r\n", n);
    pages += header + std::string("page ") + std::to_string(n) + "\r\n";
  }
  dir.write("134_01.tdf", pages);
  std::string keys;
  for (int n = 1; n <= 30; ++n) keys += "PgDn ";
  keys += "shot:last.png PgUp shot:up.png Esc";
  ToolkitScreen m(keys);
  ui::showTextData("134_01.pdf");
  expectPage("last.png", "31");
  expectText(readShot("last.png"), 24, 30, "page 31", 0, 7);
  expectPage("up.png", "29");
}

TEST_F(TextViewer, AFileOfHeadersOnlyStopsForAKeyAfterAsManyAsAFileHasPages) {
  // Each header's count runs into the next header.
  std::string pages;
  for (int n = 1; n <= 40; ++n) {
    char header[16];
    std::snprintf(header, sizeof header, "@t%02d02\r\n", n);
    pages += header;
  }
  dir.write("134_01.tdf", pages);
  ToolkitScreen m("shot:first.png PgDn shot:second.png Esc");
  ui::showTextData("134_01.pdf");
  expectPage("first.png", "29");
  expectPage("second.png", "40");
}

// A file of 1 TiB (sparse, zeros after its two pages) opens at page 1 and turns to page 2:
// read to its end for the page table, it held the viewer for hours, deaf to signals.
TEST_F(TextViewer, AHugeFileIsIndexedOnlyAsFarAsTheTableReaches) {
  dir.write("134_01.tdf", "@t0101\r\nfirst\r\n@t0201\r\nsecond\r\n");
  std::filesystem::resize_file(dir.path() / "134_01.tdf", std::uintmax_t{1} << 40);
  ToolkitScreen m("shot:first.png PgDn shot:second.png Esc");
  ui::showTextData("134_01.pdf");
  expectPage("first.png", "01");
  expectText(readShot("first.png"), 24, 30, "first", 0, 7);
  expectPage("second.png", "02");
  expectText(readShot("second.png"), 24, 30, "second", 0, 7);
}

TEST_F(TextViewer, WithoutItsFileNothingIsDrawnAndAnEmptyFileWaitsForKeys) {
  {
    ToolkitScreen m("Esc");
    paintPattern(m);
    const auto before = m.page0();
    ui::showTextData("134_01.pdf");
    EXPECT_EQ(m.differenceFrom(before), "");
    EXPECT_EQ(bios::readSingleKey().scanCode, machine::scan::Esc);  // no key was taken
  }
  dir.write("134_01.tdf", "");
  ToolkitScreen m("shot:empty.png Esc");
  ui::showTextData("134_01.pdf");
  EXPECT_EQ(readShot("empty.png").at(300, 200), 7);
  EXPECT_FALSE(leftover());
}

}  // namespace
